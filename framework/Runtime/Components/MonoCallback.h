#pragma once

#include <string_view>

#include "engine/core/Scene.h"
#include "framework/Runtime/Components/MonoSingleton.h"
#include "framework/Runtime/Core/QorEvent.h"

namespace QorFramework {

// The lifecycle hub: passes the engine's frame, fixed step, pause, focus, quit and active-scene
// notifications on as events, so plain objects (records, pools, the dispatcher) can hear them.
// Reached through MonoSingleton<MonoCallback>::instance(), which makes it on first use; it
// survives every scene load. Listeners present when a raise starts are called in order.
class MonoCallback final : public MonoSingleton<MonoCallback> {
public:
    static constexpr std::string_view FullName = "QorFramework.MonoCallback";

    QorEvent<> eventUpdate;
    QorEvent<> eventLateUpdate;
    QorEvent<> eventApplicationQuit;
    QorEvent<bool> eventApplicationPause;
    QorEvent<bool> eventApplicationFocus;
    QorEvent<> eventFixedUpdate;
    QorEvent<Engine::Scene*, Engine::Scene*> eventActiveSceneChanged;

protected:
    void Awake() override;
    void FixedUpdate() override { eventFixedUpdate.Raise(); }
    void Update() override { eventUpdate.Raise(); }
    void LateUpdate() override { eventLateUpdate.Raise(); }
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override { eventApplicationPause.Raise(paused); }
    void OnApplicationFocus(bool hasFocus) override { eventApplicationFocus.Raise(hasFocus); }
    void OnApplicationQuit() override;

private:
    void Runtime_ActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next);

    bool _listensToScenes = false;
};

}  // namespace QorFramework
