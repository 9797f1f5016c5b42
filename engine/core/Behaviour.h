#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {

// A component with an enabled flag and the lifecycle hooks. The engine calls, in order:
//   Awake        once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update, in the frame it is first enabled
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnDisable    each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, when destroyed, if Awake ran
// Application pause, focus and quit reach every awake behaviour of a live object.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void enabled(bool value);
    bool isActiveAndEnabled() const { return _onEnabled; }

    // Runs `action` once `wait` is over. The routine dies with its host: when the behaviour is
    // destroyed or its object deactivated, pending routines are dropped.
    RoutineHandle StartRoutine(Wait wait, std::function<void()> action);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Engine components that need no per-frame calls turn this off in their constructor.
    bool _receivesUpdates = true;

private:
    friend class Runtime;
    friend class GameObject;

    void EngineAwake() override;
    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineDestroyed() override;
    void Enable();
    void Disable();

    bool _enabled = true;
    bool _onEnabled = false;   // OnEnable ran and OnDisable has not yet
    bool _started = false;
    int _startSlot = -1;       // index in the runtime's start queue, -1 when not queued
    int _updateSlot = -1;      // index in the runtime's update list, -1 when not listed
};

}  // namespace Engine
