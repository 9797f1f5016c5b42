/*
 * Fills in ObjectPool's actions for copies of a prefab: Copy makes them, and taking or parking one
 * switches it on or off. The base class's double-release check is turned off for both
 * constructors.
 */
#include "framework/Runtime/Patterns/Pool/PoolPrefab.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

namespace {
void Activate(Engine::GameObject* go) {
    go->SetActive(true);
}
void Deactivate(Engine::GameObject* go) {
    go->SetActive(false);
}
// A copy the pool lets go of stays in the scene, inactive.
void Forget(Engine::GameObject*) {}
}  // namespace

// The pool keeps only the prefab's address, so the prefab must outlive it.
PoolPrefab::PoolPrefab(const Engine::Prefab& prefab)
    : ObjectPool([p = &prefab] { return Copy(p, false); }, Activate, Deactivate, Forget, false, 10, 10000),
      _prefab(&prefab) {}

PoolPrefab::PoolPrefab(const PoolPrefabConfig& config)
    : ObjectPool([prefab = config.prefab(), keep = config.dontDestroyOnLoad()] { return Copy(prefab, keep); },
                 Activate, Deactivate, Forget, false, config.spawnCapacity(), config.spawnCapacityMax()),
      _prefab(config.prefab()) {
    Prewarm(config.spawnAtStart());
    _config = &config;
}

Engine::GameObject* PoolPrefab::Copy(const Engine::Prefab* prefab, bool dontDestroyOnLoad) {
    if (!prefab) {
        QOR_LOG_ERROR("PoolPrefab", "the configuration names no template; nothing to copy");
        return nullptr;
    }
    Engine::GameObject* go = Engine::Instantiate(*prefab);
    if (go && dontDestroyOnLoad)
        if (Engine::Runtime* rt = Engine::Runtime::TryGet()) rt->DontDestroyOnLoad(go);
    return go;
}

// Taken one by one (each made and activated), then all parked again.
void PoolPrefab::Prewarm(int count) {
    // Holding the copies until the loop ends makes each Get create a new one; releasing inside the
    // loop would hand the same copy back.
    std::vector<Engine::GameObject*> made;
    for (int i = 0; i < count; ++i)
        if (Engine::GameObject* go = Get()) made.push_back(go);
    // With a count of 5 and a limit of 3, the last two go to Forget.
    for (Engine::GameObject* go : made) Release(go);
}

}  // namespace QorFramework
