/*
 * Passes the camera's pixel density to the stones whenever it has to be renewed. The event handler
 * only notes the new level; LateUpdate applies the density to a new board at once, and answers a
 * later change through a delayed call.
 */
#include "game/Logic/Camera/CameraStoneResolution.h"

#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelConstructed.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using QorFramework::StaticBus;

void CameraStoneResolution::camera(Engine::Camera* value) {
    _camera = value;
}

void CameraStoneResolution::Awake() {
    StaticBus<EventLevelConstructed>::Subscribe(this, &CameraStoneResolution::StaticBus_LevelConstructed);
}

void CameraStoneResolution::OnDestroy() {
    StaticBus<EventLevelConstructed>::Unsubscribe(this, &CameraStoneResolution::StaticBus_LevelConstructed);
    // The pending call captures this, so it must not outlive the object.
    if (_settle) _settle->Kill();
}

// The camera is fitted to the new board by another listener of the same event, so the density is
// read after the handlers have run, at the end of the frame.
void CameraStoneResolution::StaticBus_LevelConstructed(const EventLevelConstructed& e) {
    _level = e.level();
    _boardIsNew = true;
}

float CameraStoneResolution::Density() const {
    const Engine::Camera* camera = _camera.get();
    return camera ? camera->pixelsPerUnit() : 0;
}

void CameraStoneResolution::LateUpdate() {
    if (!_level) return;
    if (_boardIsNew) {
        Apply();
        return;
    }
    // One pending call at a time. It compares again when it fires, since the density may be back
    // at the applied value by then.
    if (Density() == _applied || _settle) return;
    _settle = Engine::Tweens::DelayedCall(kSettleSeconds, [this] {
        // Cleared first, so that Apply does not kill the call that is running it.
        _settle = nullptr;
        if (Density() != _applied) Apply();
    });
}

void CameraStoneResolution::Apply() {
    _boardIsNew = false;
    if (_settle) {
        _settle->Kill();
        _settle = nullptr;
    }
    _applied = Density();
    Level* level = _level.get();
    // A missing camera gives density 0 and the stones stay as they are.
    if (!level || !(_applied > 0)) return;
    for (const Engine::Ptr<Stone>& stone : level->stones())
        if (Stone* s = stone.get()) s->MatchScreenDensity(_applied);
}

}  // namespace Game
