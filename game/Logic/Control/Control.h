#pragma once

#include "engine/core/Ptr.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "game/Logic/Control/ControlPointerDetector.h"

namespace Game {

class EventLevelContinue;
class EventLevelExit;
class EventLevelResult;
class EventLevelStart;

// Turns the board's presses and releases into world positions and posts them as EventControlDown
// and EventControlUp while a level is played: its own enabled flag is the gate, on from the level
// start until the level's result.
class Control : public QorFramework::MonoCached {
public:
    Control() { _receivesUpdates = false; }

    Engine::Camera* camera() const { return _camera.get(); }
    void camera(Engine::Camera* value) { _camera = value; }
    ControlPointerDetector* pointerDetector() const { return _pointerDetector.get(); }
    void pointerDetector(ControlPointerDetector* value) { _pointerDetector = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelResult(const EventLevelResult& e);
    void StaticBus_LevelExit(const EventLevelExit& e);
    void StaticBus_LevelContinue(const EventLevelContinue& e);
    void PointerDetector_EventPointerDown(const Engine::PointerEventData& pointer);
    void PointerDetector_EventPointerUp(const Engine::PointerEventData& pointer);

    // False (and logged) when there is no camera to convert with.
    bool ToWorld(const Engine::PointerEventData& pointer, Engine::Vector3& world) const;

    Engine::Ptr<Engine::Camera> _camera;
    Engine::Ptr<ControlPointerDetector> _pointerDetector;
};

}  // namespace Game
