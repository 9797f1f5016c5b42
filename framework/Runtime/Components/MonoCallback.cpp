#include "framework/Runtime/Components/MonoCallback.h"

#include "engine/core/Runtime.h"

namespace QorFramework {

void MonoCallback::Awake() {
    MonoSingleton<MonoCallback>::Awake();
    // A duplicate was destroyed by the base; it must not leave a listener behind on the runtime.
    if (!IsAlive()) return;
    if (Engine::Runtime* rt = Engine::Runtime::TryGet()) {
        rt->activeSceneChanged.Add(this, &MonoCallback::Runtime_ActiveSceneChanged);
        _listensToScenes = true;
    }
}

// The base destruction hook is left out on purpose: the hub never marks its type destroyed, so
// a read after its object is gone makes a new hub.
void MonoCallback::OnDestroy() {
    if (!_listensToScenes) return;
    if (Engine::Runtime* rt = Engine::Runtime::TryGet())
        rt->activeSceneChanged.Remove(this, &MonoCallback::Runtime_ActiveSceneChanged);
    _listensToScenes = false;
}

void MonoCallback::OnApplicationQuit() {
    MonoSingleton<MonoCallback>::OnApplicationQuit();
    eventApplicationQuit.Raise();
}

void MonoCallback::Runtime_ActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next) {
    eventActiveSceneChanged.Raise(previous, next);
}

}  // namespace QorFramework
