#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Engine {
class Camera;
class Sequence;
class Sprite;
}  // namespace Engine

namespace Game {

class CameraFitRectTransform;
class EventBoardComing;
class EventLevelConstructed;
class Level;
class Stone;

// Keeps the stones of the board rasterised at the board camera's pixel density: once the board is
// fitted, and again when a resize has changed the density and then held still for kSettleSeconds
// (a window dragged larger would otherwise rasterise the tile set at every size it passes).
// A board about to be built gets the density its fit will give, and its art is rasterised at it
// then, held until the board is up: a board announced while the screen before it leaves shows
// in its first frame without rasterising anything. Announced ahead, the art is made a few
// pictures a frame, so no frame carries all of it; what is left when the board comes is made then.
class CameraStoneResolution : public QorFramework::MonoCached {
public:
    static constexpr float kSettleSeconds = 0.25f;
    // Pictures rasterised a frame for a board announced ahead (a face or an icon is about 3 ms
    // at 1440x2560); a home screen's leave of 8 frames covers the 17 of the largest tile set.
    static constexpr int kPreparedPerFrame = 3;

    void camera(Engine::Camera* value);
    // The density the stones were last rasterised for; 0 before the first board.
    float appliedPixelsPerUnit() const { return _applied; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelConstructed(const EventLevelConstructed& e);
    void StaticBus_BoardComing(const EventBoardComing& e);
    // A stone of the template at `density`, then (a step each) with each icon id below `kinds`.
    void StartPreparing(const EventBoardComing& e, float density);
    void PrepareStep();
    void FinishPreparing();
    float Density() const;
    void Apply();

    Engine::Ptr<Engine::Camera> _camera;
    Engine::Ptr<Level> _level;
    bool _boardIsNew = false;
    float _applied = 0;
    std::shared_ptr<Engine::Sequence> _settle;
    Engine::Ptr<CameraFitRectTransform> _fit;
    float _preparedAt = 0;
    std::vector<std::shared_ptr<Engine::Sprite>> _prepared;
    // The stone the art is being made with, while it is; inactive, under this object.
    Engine::Ptr<Stone> _probe;
    float _probeDensity = 0;
    int _probeKinds = 0;
    int _probeNext = 0;
};

}  // namespace Game
