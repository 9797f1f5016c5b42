#pragma once

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Engine {
class Camera;
}

namespace Game {

class EventLevelConstructed;

// Until the screens exist: opens the level of DataLevel.index as the scene starts, and frames
// each board built with the camera, centred, with a little margin.
class FirstLook : public QorFramework::MonoCached {
public:
    // World units left free around the board's bounds.
    static constexpr float kMargin = 0.5f;

    FirstLook();

    Engine::Camera* camera() const { return _camera.get(); }
    void camera(Engine::Camera* value) { _camera = value; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelConstructed(const EventLevelConstructed& e);

    Engine::Ptr<Engine::Camera> _camera;
};

}  // namespace Game
