/*
 * Drives the lifecycle hooks from two conditions, the behaviour's own flag and its object's
 * activity. The flag's setter and the engine's activation calls both lead to Enable or Disable,
 * which update _onEnabled and the runtime's lists before running the hook.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

void Behaviour::enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    GameObject* go = gameObject();
    // The flag is already stored, so EngineActivated applies it once the object becomes active.
    if (!go || !IsAlive() || !go->isLive() || !go->activeInHierarchy()) return;
    if (value)
        Enable();
    else
        Disable();
}

RoutineHandle Behaviour::StartRoutine(Wait wait, std::function<void()> action) {
    // A disabled behaviour gets an empty handle, though Disable itself drops no pending routines.
    if (!IsAlive() || !_onEnabled || !Runtime::TryGet()) return {};
    return Runtime::Get().AddRoutine(this, std::move(wait), std::move(action));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Runtime::TryGet()) Runtime::Get().StopRoutine(this, handle);
}

void Behaviour::StopAllRoutines() {
    if (Runtime::TryGet()) Runtime::Get().StopRoutines(this);
}

void Behaviour::EngineAwake() {
    Runtime::Guard("Awake", [this] { Awake(); });
}

void Behaviour::EngineActivated() {
    if (_enabled && !_onEnabled) Enable();
}

void Behaviour::EngineDeactivated() {
    // Like a coroutine host, a deactivated object drops its pending routines.
    StopAllRoutines();
    if (_onEnabled) Disable();
}

void Behaviour::EngineDestroyed() {
    StopAllRoutines();
    if (Runtime* rt = Runtime::TryGet()) {
        rt->UnregisterUpdate(this);
        if (_startSlot >= 0) {
            // Clearing the slot instead of erasing it keeps the other behaviours' start indices
            // right.
            rt->_startQueue[_startSlot] = nullptr;
            _startSlot = -1;
        }
    }
    Runtime::Guard("OnDestroy", [this] { OnDestroy(); });
}

void Behaviour::Enable() {
    // Set before the hook so OnEnable can already start routines.
    _onEnabled = true;
    Runtime::MarkDirty();
    if (Runtime* rt = Runtime::TryGet()) {
        if (_receivesUpdates) rt->RegisterUpdate(this);
        // Disable leaves the queue slot, so enabling again before Start does not queue twice.
        if (!_started && _startSlot < 0) rt->QueueStart(this);
    }
    Runtime::Guard("OnEnable", [this] { OnEnable(); });
}

void Behaviour::Disable() {
    _onEnabled = false;
    Runtime::MarkDirty();
    if (Runtime* rt = Runtime::TryGet()) rt->UnregisterUpdate(this);
    Runtime::Guard("OnDisable", [this] { OnDisable(); });
}

}  // namespace Engine
