/*
 * Gates the board's input by the level's state and converts it to world space. The level events
 * switch the enabled flag, the detector's two events arrive here, and each one that passes the
 * gate goes through ToWorld and out on the static bus with its pointer id. Without a camera the
 * conversion fails and nothing is posted. Awake and OnDestroy mirror each other, subscription for
 * subscription.
 */
#include "game/Logic/Control/Control.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Control/EventControlDown.h"
#include "game/Event/Control/EventControlUp.h"
#include "game/Event/Level/EventLevelContinue.h"
#include "game/Event/Level/EventLevelExit.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Control/ControlPointerDetector.h"

namespace Game {

using QorFramework::StaticBus;

void Control::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &Control::StaticBus_LevelStart);
    StaticBus<EventLevelResult>::Subscribe(this, &Control::StaticBus_LevelResult);
    StaticBus<EventLevelExit>::Subscribe(this, &Control::StaticBus_LevelExit);
    StaticBus<EventLevelContinue>::Subscribe(this, &Control::StaticBus_LevelContinue);
    // The detector is read once here to attach the handlers, so it has to be set before Awake; one
    // set later through the setter would not be listened to.
    if (ControlPointerDetector* detector = _pointerDetector.get()) {
        detector->eventPointerDown.Add(this, &Control::PointerDetector_EventPointerDown);
        detector->eventPointerUp.Add(this, &Control::PointerDetector_EventPointerUp);
    } else {
        QOR_LOG_ERROR_T(Control, "no pointer detector is set: the board hears no presses");
    }
}

void Control::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &Control::StaticBus_LevelStart);
    StaticBus<EventLevelResult>::Unsubscribe(this, &Control::StaticBus_LevelResult);
    StaticBus<EventLevelExit>::Unsubscribe(this, &Control::StaticBus_LevelExit);
    StaticBus<EventLevelContinue>::Unsubscribe(this, &Control::StaticBus_LevelContinue);
    // The detector may already be gone at teardown, and then there is nothing to detach from.
    if (ControlPointerDetector* detector = _pointerDetector.get()) {
        detector->eventPointerDown.Remove(this, &Control::PointerDetector_EventPointerDown);
        detector->eventPointerUp.Remove(this, &Control::PointerDetector_EventPointerUp);
    }
}

void Control::StaticBus_LevelStart(const EventLevelStart&) {
    enabled(true);
}

void Control::StaticBus_LevelResult(const EventLevelResult&) {
    enabled(false);
}

void Control::StaticBus_LevelExit(const EventLevelExit&) {
    enabled(false);
}

// Play can go on after a result has switched input off, so this event opens the gate again.
void Control::StaticBus_LevelContinue(const EventLevelContinue&) {
    enabled(true);
}

void Control::PointerDetector_EventPointerDown(const Engine::PointerEventData& pointer) {
    // Checked before the conversion, so a press outside play posts nothing and does not log a
    // missing camera either.
    if (!enabled()) return;
    Engine::Vector3 world;
    if (ToWorld(pointer, world))
        StaticBus<EventControlDown>::Post(EventControlDown(world, pointer.pointerId));
}

void Control::PointerDetector_EventPointerUp(const Engine::PointerEventData& pointer) {
    // A release is gated like a press: if the level ends while a pointer is down, no
    // EventControlUp follows for it, and listeners must not count on pairs.
    if (!enabled()) return;
    Engine::Vector3 world;
    if (ToWorld(pointer, world)) StaticBus<EventControlUp>::Post(EventControlUp(world, pointer.pointerId));
}

bool Control::ToWorld(const Engine::PointerEventData& pointer, Engine::Vector3& world) const {
    Engine::Camera* cam = _camera.get();
    if (!cam) {
        QOR_LOG_ERROR_T(Control, "no camera is set: a press on the board is dropped");
        return false;
    }
    // Depth 0 serves an orthographic camera; a perspective one would put every press at its own
    // centre, so it converts at the distance of the board plane z = 0 instead.
    float depth = cam->orthographic() ? 0 : -cam->transform()->position().z;
    // With a perspective camera at z = -10 the depth is 10, the distance to the board plane when
    // it looks along +z; with an orthographic one it is 0.
    world = cam->ScreenToWorldPoint({pointer.position.x, pointer.position.y, depth});
    return true;
}

}  // namespace Game
