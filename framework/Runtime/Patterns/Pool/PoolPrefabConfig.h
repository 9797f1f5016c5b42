#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
struct Prefab;
}

namespace QorFramework {

// How the pool of one template behaves. As a file (the template named by its registered name):
//   {"_prefab": "Spark", "_dontDestroyOnLoad": false, "_spawnAtStart": 5, "_spawnCapacity": 10,
//    "_spawnCapacityMax": 1000}
// Like every configuration asset it lives for the rest of the run once made, so pools and items
// keep its address.
class PoolPrefabConfig {
public:
    PoolPrefabConfig() = default;
    explicit PoolPrefabConfig(const Engine::Prefab* prefab, bool dontDestroyOnLoad = false,
                              int spawnAtStart = 0, int spawnCapacity = 10, int spawnCapacityMax = 1000);

    // The asset at `path` inside the assets folder, shared by every caller; null (logged) when
    // the file is missing or unreadable.
    static const PoolPrefabConfig* Load(const std::string& path);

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
    void Resolve(const nlohmann::json& json, const std::string& path);

private:
    const Engine::Prefab* _prefab = nullptr;
    bool _dontDestroyOnLoad = false;
    int _spawnAtStart = 0;
    int _spawnCapacity = 10;
    int _spawnCapacityMax = 1000;
    std::string _prefabName;
};

}  // namespace QorFramework
