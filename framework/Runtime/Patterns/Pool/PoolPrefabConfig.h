#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
struct Prefab;
}

namespace QorFramework {

// How the pool of one template behaves. Like every configuration asset it lives for the rest of
// the run once made, so pools and items keep its address.
class PoolPrefabConfig {
public:
    PoolPrefabConfig() = default;
    explicit PoolPrefabConfig(const Engine::Prefab* prefab, bool dontDestroyOnLoad = false,
                              int spawnAtStart = 0, int spawnCapacity = 10, int spawnCapacityMax = 1000);

    const Engine::Prefab* prefab() const { return _prefab; }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    int spawnAtStart() const { return _spawnAtStart; }
    int spawnCapacity() const { return _spawnCapacity; }
    int spawnCapacityMax() const { return _spawnCapacityMax; }

    template <class A>
    void Fields(A& a) {
        a("_prefab", _prefabName);
        a("_dontDestroyOnLoad", _dontDestroyOnLoad);
        a("_spawnAtStart", _spawnAtStart);
        a("_spawnCapacity", _spawnCapacity);
        a("_spawnCapacityMax", _spawnCapacityMax);
    }

private:
    const Engine::Prefab* _prefab = nullptr;
    bool _dontDestroyOnLoad = false;
    int _spawnAtStart = 0;
    int _spawnCapacity = 10;
    int _spawnCapacityMax = 1000;
    std::string _prefabName;
};

}  // namespace QorFramework
