#pragma once

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Engine {
class Camera;
class Sequence;
}  // namespace Engine

namespace Game {

class EventLevelConstructed;
class Level;
class Stone;

// Keeps the stones of the board rasterised at the board camera's pixel density: once the board is
// fitted, and again when a resize has changed the density and then held still for kSettleSeconds
// (a window dragged larger would otherwise rasterise the tile set at every size it passes).
// The new art is spread over the first frames, a few new pictures each, so the frame a board
// appears in does not also rasterise its whole tile set; the stones not reached yet show their
// earlier art, scaled, meanwhile.
class CameraStoneResolution : public QorFramework::MonoCached {
public:
    static constexpr float kSettleSeconds = 0.25f;
    // Pictures rasterised anew at most per frame (the first stone brings the face and shadow as
    // well as its icon; each stone of an id not seen yet, its icon).
    static constexpr int kNewPicturesPerFrame = 6;

    void camera(Engine::Camera* value);
    // The density the stones were last rasterised for; 0 before the first board.
    float appliedPixelsPerUnit() const { return _applied; }
    // Whether every stone of the board has its art at that density.
    bool settled() const { return _pending.empty(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelConstructed(const EventLevelConstructed& e);
    float Density() const;
    void Apply();
    void Continue();

    Engine::Ptr<Engine::Camera> _camera;
    Engine::Ptr<Level> _level;
    bool _boardIsNew = false;
    float _applied = 0;
    std::shared_ptr<Engine::Sequence> _settle;
    std::vector<Engine::Ptr<Stone>> _pending;  // the board's stones in order, from _next on
    size_t _next = 0;
    std::set<int> _seen;  // ids whose icon is at the density already
};

}  // namespace Game
