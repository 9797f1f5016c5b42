#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Engine {
class Camera;
class Sequence;
}  // namespace Engine

namespace Game {

class EventLevelConstructed;
class Level;

// Keeps the stones of the board rasterised at the board camera's pixel density: once the board is
// fitted, and again when a resize has changed the density and then held still for kSettleSeconds
// (a window dragged larger would otherwise rasterise the tile set at every size it passes).
class CameraStoneResolution : public QorFramework::MonoCached {
public:
    static constexpr float kSettleSeconds = 0.25f;

    void camera(Engine::Camera* value);
    // The density the stones were last rasterised for; 0 before the first board.
    float appliedPixelsPerUnit() const { return _applied; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelConstructed(const EventLevelConstructed& e);
    float Density() const;
    void Apply();

    Engine::Ptr<Engine::Camera> _camera;
    Engine::Ptr<Level> _level;
    bool _boardIsNew = false;
    float _applied = 0;
    std::shared_ptr<Engine::Sequence> _settle;
};

}  // namespace Game
