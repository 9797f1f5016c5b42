#pragma once

#include <array>

#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// Zooms and moves the board camera so that a world rectangle fills a region of the UI (the target
// rectangle inside the canvas rectangle) and sits centred in it. Canvas and region are measured
// on the first fit only; every later fit reuses those proportions. A small board grows only until
// a board unit (a stone) reaches maxUnitSize, so a few stones do not turn into giant tiles.
class CameraFitRectTransform : public QorFramework::MonoCached {
public:
    Engine::Camera* camera() const { return _camera.get(); }
    void camera(Engine::Camera* value) { _camera = value; }
    Engine::RectTransform* canvasRect() const { return _canvasRect.get(); }
    void canvasRect(Engine::RectTransform* value) { _canvasRect = value; }
    Engine::RectTransform* targetRect() const { return _targetRect.get(); }
    void targetRect(Engine::RectTransform* value) { _targetRect = value; }

    // The largest width of one board unit on screen, in the canvas's own (reference) units;
    // 0 lets any board fill the region.
    float maxUnitSize() const { return _maxUnitSize; }
    void maxUnitSize(float value) { _maxUnitSize = value; }
    // The width of one board unit after the last fit, in the canvas's own units.
    float unitSize() const { return _unitSize; }

    float paddingTop() const { return _paddingTop; }
    float paddingBottom() const { return _paddingBottom; }
    float paddingLeft() const { return _paddingLeft; }
    float paddingRight() const { return _paddingRight; }
    float viewWidth() const { return _viewWidth; }
    float viewHeight() const { return _viewHeight; }

    // `bounds` in world units (y upward); `fitPivot` (0.5, 0.5) centres the board in the region,
    // 0 slides it toward the left or bottom of the spare room, 1 toward the right or top.
    void Fit(Engine::Rect bounds, Engine::Vector2 fitPivot);
    // The camera's pixels per world unit once fitted to `bounds`, the camera left as it is; 0
    // when a fit cannot tell (no camera or region, or a perspective camera).
    float PixelsPerUnitFor(Engine::Rect bounds);

private:
    // Zooms the camera so the region shows `bounds` (widened where a stone would grow past
    // maxUnitSize); gives the bounds as widened.
    Engine::Rect Zoom(Engine::Camera& camera, Engine::Rect bounds);
    // False when the scene left out the camera or a rectangle, or gave one no size.
    bool SetUp();

    Engine::Ptr<Engine::Camera> _camera;
    Engine::Ptr<Engine::RectTransform> _canvasRect;
    Engine::Ptr<Engine::RectTransform> _targetRect;
    std::array<Engine::Vector3, 4> _canvasCorners{};
    std::array<Engine::Vector3, 4> _targetCorners{};
    float _paddingTop = 0;
    float _paddingBottom = 0;
    float _paddingLeft = 0;
    float _paddingRight = 0;
    Engine::Vector3 _canvasSize;
    Engine::Vector3 _targetSize;
    float _viewWidth = 0;
    float _viewHeight = 0;
    float _maxUnitSize = 0;
    float _unitSize = 0;
    // Canvas units per world unit of the canvas's own rectangle.
    float _canvasUnitsPerWorld = 1;
    Engine::Ptr<Engine::Transform> _cameraTransform;
    bool _isSetUp = false;
};

}  // namespace Game
