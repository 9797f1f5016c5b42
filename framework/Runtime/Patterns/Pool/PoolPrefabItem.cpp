#include "framework/Runtime/Patterns/Pool/PoolPrefabItem.h"

#include "framework/Runtime/Components/MonoCallback.h"
#include "framework/Runtime/Patterns/Pool/PoolPrefabGlobal.h"

namespace QorFramework {

void PoolPrefabItem::Awake() {
    if (!_config || !_config->dontDestroyOnLoad()) return;
    // The registry listens first, so scene-bound pools are cleared before copies come back.
    PoolPrefabGlobal::EnsureInit();
    MonoCallback* hub = MonoSingleton<MonoCallback>::instance();
    if (!hub) return;
    hub->eventActiveSceneChanged.Add(this, &PoolPrefabItem::MonoCallback_EventActiveSceneChanged);
    _subscribed = true;
}

// Kept for the item's whole life, parked or not; a destroyed item must not be called again.
void PoolPrefabItem::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    if (MonoCallback::hasInstance())
        MonoSingleton<MonoCallback>::instance()->eventActiveSceneChanged.Remove(
            this, &PoolPrefabItem::MonoCallback_EventActiveSceneChanged);
}

void PoolPrefabItem::MonoCallback_EventActiveSceneChanged(Engine::Scene*, Engine::Scene*) {
    if (_config && gameObject()->activeInHierarchy()) PoolPrefabGlobal::Release(*_config, gameObject());
}

}  // namespace QorFramework
