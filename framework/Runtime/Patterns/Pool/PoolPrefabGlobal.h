#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefab.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabConfig.h"

namespace QorFramework {

class PoolPrefabItem;

// The pools of the run, one per template (its address is the key). Pools are made on first
// use and kept; when the active scene changes, the pools whose copies belong to the old scene
// forget their parked copies, which the unload destroys.
class PoolPrefabGlobal {
public:
    PoolPrefabGlobal() = delete;

    // Makes, in order, the pool of each configuration whose template has none yet.
    static void Construct(std::span<const PoolPrefabConfig* const> configs);

    // The pool registered under the template, made first if there is none. Null (logged) for a
    // configuration without a template.
    static PoolPrefab* GetPool(const PoolPrefabConfig& config);
    static PoolPrefab* GetPool(const Engine::Prefab& prefab);

    // A copy from that pool: parked ones first, most recently parked first.
    static Engine::GameObject* Get(const PoolPrefabConfig& config);
    static Engine::GameObject* Get(const Engine::Prefab& prefab);

    // Parks the copy (deactivated) in that pool.
    static void Release(const PoolPrefabConfig& config, Engine::GameObject* instance);
    static void Release(const Engine::Prefab& prefab, Engine::GameObject* instance);

private:
    friend class PoolPrefabItem;

    // Asks the runtime to run Init once its first scene is up (at once if it already is).
    static void EnsureInit();
    static void Init();
    static void MonoCallback_EventActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next);
    static PoolPrefab* Register(std::unique_ptr<PoolPrefab> pool);
    static void Reset();

    static inline std::unordered_map<const Engine::Prefab*, std::unique_ptr<PoolPrefab>> _poolLookup;
    // The pools in the order they were made, which is the order a scene change visits them.
    static inline std::vector<PoolPrefab*> s_order;
    static inline bool s_initRequested = false;
    static inline bool s_initDone = false;
};

}  // namespace QorFramework
