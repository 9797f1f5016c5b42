#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "framework/Runtime/Patterns/Pool/ObjectPool.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabConfig.h"

namespace QorFramework {

// The pool of one template's copies: copies are made at the scene root, activated when taken
// and deactivated when parked. A copy keeps its parent, place and state from its last use.
class PoolPrefab : public ObjectPool<Engine::GameObject> {
public:
    // Room for 10 parked copies, at most 10000 kept; copies live in the active scene.
    explicit PoolPrefab(const Engine::Prefab& prefab);
    // Room and limit from the configuration; copies survive scene loads when it says so; and
    // spawnAtStart copies are made and parked at once.
    explicit PoolPrefab(const PoolPrefabConfig& config);

    // Null for a pool made from a bare template.
    const PoolPrefabConfig* config() const { return _config; }
    // The template copied; null only for a configuration without one.
    const Engine::Prefab* prefab() const { return _prefab; }

private:
    static Engine::GameObject* Copy(const Engine::Prefab* prefab, bool dontDestroyOnLoad);
    void Prewarm(int count);

    const Engine::Prefab* _prefab;
    const PoolPrefabConfig* _config = nullptr;
};

}  // namespace QorFramework
