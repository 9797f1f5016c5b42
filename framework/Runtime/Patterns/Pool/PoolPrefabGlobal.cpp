/*
 * Finds or makes one PoolPrefab per template address and forwards Get and Release to it. Public
 * calls pass through EnsureInit, which queues Init with the runtime; Init then listens for
 * active-scene changes, on which pools not kept across loads are cleared. _poolLookup owns the
 * pools while s_order points at the same ones, so Register and Reset change both together.
 */
#include "framework/Runtime/Patterns/Pool/PoolPrefabGlobal.h"

#include <string>

#include "engine/core/Runtime.h"
#include "framework/Runtime/Components/MonoCallback.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

namespace {
// The owner the registry's hub listener is known by.
const char s_listener = 0;
}  // namespace

void PoolPrefabGlobal::Construct(std::span<const PoolPrefabConfig* const> configs) {
    EnsureInit();
    for (const PoolPrefabConfig* config : configs) {
        if (!config) {
            QOR_LOG_ERROR("PoolPrefabGlobal", "Construct: a missing configuration is skipped");
            continue;
        }
        if (!config->prefab()) {
            QOR_LOG_ERROR("PoolPrefabGlobal", "Construct: a configuration without a template is skipped");
            continue;
        }
        // Checked before the pool is built, because building it already makes the spawnAtStart
        // copies.
        if (!_poolLookup.contains(config->prefab())) Register(std::make_unique<PoolPrefab>(*config));
    }
}

PoolPrefab* PoolPrefabGlobal::GetPool(const PoolPrefabConfig& config) {
    EnsureInit();
    if (!config.prefab()) {
        QOR_LOG_ERROR("PoolPrefabGlobal", "a configuration without a template has no pool");
        return nullptr;
    }
    auto it = _poolLookup.find(config.prefab());
    // The first pool made for a template wins: a later configuration with the same template gets
    // it with the earlier limits.
    if (it != _poolLookup.end()) return it->second.get();
    return Register(std::make_unique<PoolPrefab>(config));
}

PoolPrefab* PoolPrefabGlobal::GetPool(const Engine::Prefab& prefab) {
    EnsureInit();
    auto it = _poolLookup.find(&prefab);
    if (it != _poolLookup.end()) return it->second.get();
    return Register(std::make_unique<PoolPrefab>(prefab));
}

Engine::GameObject* PoolPrefabGlobal::Get(const PoolPrefabConfig& config) {
    PoolPrefab* pool = GetPool(config);
    return pool ? pool->Get() : nullptr;
}

Engine::GameObject* PoolPrefabGlobal::Get(const Engine::Prefab& prefab) {
    // Needs no null check, since a prefab reference leads to an existing pool or a new one.
    return GetPool(prefab)->Get();
}

void PoolPrefabGlobal::Release(const PoolPrefabConfig& config, Engine::GameObject* instance) {
    if (PoolPrefab* pool = GetPool(config)) pool->Release(instance);
}

void PoolPrefabGlobal::Release(const Engine::Prefab& prefab, Engine::GameObject* instance) {
    GetPool(prefab)->Release(instance);
}

void PoolPrefabGlobal::EnsureInit() {
    if (s_initRequested) return;
    // Registered once per process, although Reset lowers the flags and lets Init be queued again.
    static const bool registered = (QorStatics::Register(&Reset), true);
    (void)registered;
    Engine::Runtime* rt = Engine::Runtime::TryGet();
    // The flag is still down here, so the next call tries again once a runtime exists.
    if (!rt) return;
    // Raised before the hook is added, because Init may run at once and anything it triggers may
    // come back here.
    s_initRequested = true;
    rt->AddStartupHook(&Init);
}

void PoolPrefabGlobal::Init() {
    if (s_initDone) return;
    MonoCallback* hub = MonoSingleton<MonoCallback>::instance();
    if (!hub) {
        QOR_LOG_ERROR("PoolPrefabGlobal", "no MonoCallback; pools will not be cleared on scene changes");
        return;
    }
    s_initDone = true;
    hub->eventActiveSceneChanged.Add(&s_listener, [](Engine::Scene* previous, Engine::Scene* next) {
        MonoCallback_EventActiveSceneChanged(previous, next);
    });
}

// A pool made from a bare template has no configuration and counts as scene-bound.
void PoolPrefabGlobal::MonoCallback_EventActiveSceneChanged(Engine::Scene*, Engine::Scene*) {
    for (PoolPrefab* pool : s_order)
        if (!pool->config() || !pool->config()->dontDestroyOnLoad()) pool->Clear();
}

PoolPrefab* PoolPrefabGlobal::Register(std::unique_ptr<PoolPrefab> pool) {
    // A copy's own hooks may have asked for the same pool while this one was being made.
    auto [it, added] = _poolLookup.emplace(pool->prefab(), std::move(pool));
    // If the template was already taken, the iterator points at the earlier pool, which is in
    // s_order already; adding it again would clear it twice per change.
    if (added) s_order.push_back(it->second.get());
    return it->second.get();
}

void PoolPrefabGlobal::Reset() {
    // The raw pointers go before the pools they point to. Destroying a pool runs no action on its
    // parked copies.
    s_order.clear();
    _poolLookup.clear();
    s_initRequested = false;
    s_initDone = false;
}

}  // namespace QorFramework
