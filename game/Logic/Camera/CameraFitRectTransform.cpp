/*
 * Sizes and places a camera by treating its view as a scaled copy of the canvas, so the target
 * region's share of the canvas is also its share of the view. Fit and PixelsPerUnitFor both go
 * through SetUp, which measures the rectangles until it first succeeds, and then Zoom. Fit goes on
 * to move the camera in x and y, which must follow the zoom because the position is worked out
 * from the zoomed view's size.
 */
#include "game/Logic/Camera/CameraFitRectTransform.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsCamera.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsTransform.h"
#include "game/Logic/Camera/CameraHelper.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using QorFramework::ExtensionsCamera;

namespace {

// Corner order of the engine's UI rectangles.
constexpr int kBL = 0;
constexpr int kTL = 1;
constexpr int kTR = 2;

}  // namespace

void CameraFitRectTransform::Fit(Engine::Rect bounds, Vector2 fitPivot) {
    if (!SetUp()) return;
    Engine::Camera* cam = _camera.get();
    if (!cam) {
        QOR_LOG_ERROR_T(CameraFitRectTransform, "Fit: the camera is gone");
        return;
    }

    // The bounds come back widened, and the pivot step below has to work with that size.
    bounds = Zoom(*cam, bounds);

    _viewWidth = CameraHelper::GetViewWidth(cam);
    _viewHeight = CameraHelper::GetViewHeight(cam);
    Vector2 view{_viewWidth, _viewHeight};
    Vector2 canvas{_canvasSize.x, _canvasSize.y};
    Vector2 region{_targetSize.x, _targetSize.y};

    Vector2 boardCentre = bounds.center();
    Vector2 canvasCentre = Vector2(_canvasCorners[kBL]) + Vector2(_canvasSize) / 2;
    Vector2 regionCentre = Vector2(_targetCorners[kBL]) + Vector2(_targetSize) / 2;
    // The region's distance from the canvas centre, turned into world units. If the region sits a
    // tenth of the canvas height above the centre and the view is 20 high, this is 2: the camera
    // goes 2 below the board's centre and the board appears 2 higher.
    Vector2 offset = Vector2::Scale(
        {(regionCentre.x - canvasCentre.x) / canvas.x, (regionCentre.y - canvasCentre.y) / canvas.y}, view);
    Vector2 regionWorld = Vector2::Scale(view, {region.x / canvas.x, region.y / canvas.y});
    // A region 900 canvas units wide that shows 9 world units gives 100 per board unit.
    _unitSize = regionWorld.x > 0 ? region.x * _canvasUnitsPerWorld / regionWorld.x : 0;
    // The size difference is negative where the region has room to spare. With bounds 6 wide in a
    // region showing 10, pivot 0 gives -0.5 * -4 = 2: the camera moves right by 2 and the board's
    // left edge meets the region's.
    Vector2 position =
        boardCentre - offset + Vector2::Scale(fitPivot - Vector2{0.5f, 0.5f}, bounds.size() - regionWorld);
    QorFramework::ExtensionsTransform::SetXY(_cameraTransform.get(), position.x, position.y);
}

Engine::Rect CameraFitRectTransform::Zoom(Engine::Camera& camera, Engine::Rect bounds) {
    Engine::Camera* cam = &camera;
    // The region shows at least as many units as the largest stone size allows, about the
    // board's centre.
    if (_maxUnitSize > 0) {
        // The region's width in canvas units over the largest unit size: 900 / 150 asks for at
        // least 6 world units, so a board 3 wide is widened to 6 and one 8 wide keeps its width.
        const float minWidth = _targetSize.x * _canvasUnitsPerWorld / _maxUnitSize;
        const float minHeight = _targetSize.y * _canvasUnitsPerWorld / _maxUnitSize;
        const Vector2 centre = bounds.center();
        bounds.width = std::max(bounds.width, minWidth);
        bounds.height = std::max(bounds.height, minHeight);
        bounds.x = centre.x - bounds.width / 2;
        bounds.y = centre.y - bounds.height / 2;
    }
    // Scales from the region up to the whole view: a board 8 wide in a region taking 0.8 of the
    // canvas needs a view 10 wide.
    float needW = bounds.width * _canvasSize.x / _targetSize.x;
    float needH = bounds.height * _canvasSize.y / _targetSize.y;
    if (cam->orthographic()) {
        // Width is fitted first; if the height that comes with it is too small, fitting the height
        // widens the view further, so both needs are met.
        ExtensionsCamera::SetWidth(cam, needW);
        if (ExtensionsCamera::GetHeight(cam) < needH) ExtensionsCamera::SetHeight(cam, needH);
    } else {
        // The farther distance shows more, so it covers both needs; z is negative because the
        // camera looks along +z at the plane z = 0.
        float distance = std::max(CameraHelper::GetZoomDistanceByHeight(cam, needH),
                                  CameraHelper::GetZoomDistanceByWidth(cam, needW));
        QorFramework::ExtensionsTransform::SetZ(_cameraTransform.get(), -distance);
    }
    return bounds;
}

float CameraFitRectTransform::PixelsPerUnitFor(Engine::Rect bounds) {
    if (!SetUp()) return 0;
    Engine::Camera* cam = _camera.get();
    if (!cam || !cam->orthographic()) return 0;
    // The density is read from a camera that is really zoomed, so its size is kept and put back.
    // Perspective cameras are turned away above: Zoom would change their z, which this does not
    // restore.
    const float size = cam->orthographicSize();
    Zoom(*cam, bounds);
    const float density = cam->pixelsPerUnit();
    cam->orthographicSize(size);
    return density;
}

// Once this succeeds, the measurements and the camera's transform are kept, so the camera and both
// rectangles must be set before the first fit.
bool CameraFitRectTransform::SetUp() {
    if (_isSetUp) return true;
    if (!_camera || !_canvasRect || !_targetRect) {
        QOR_LOG_ERROR_T(CameraFitRectTransform,
                        "Fit: the camera, the canvas or the target region is not set");
        return false;
    }
    // A fit can come before the first frame has laid the UI out for the screen and the camera.
    Engine::UISystem::Layout();
    _canvasRect->GetWorldCorners(_canvasCorners.data());
    _targetRect->GetWorldCorners(_targetCorners.data());
    _canvasSize = _canvasCorners[kTR] - _canvasCorners[kBL];
    _targetSize = _targetCorners[kTR] - _targetCorners[kBL];
    // A region or canvas without size would zoom to infinity; measure again on the next fit.
    if (!(_canvasSize.x > 0 && _canvasSize.y > 0 && _targetSize.x > 0 && _targetSize.y > 0)) {
        // The condition is a negated "greater than zero", so a NaN size ends here as well.
        QOR_LOG_ERROR_T(CameraFitRectTransform, "Fit: the canvas and the target region need a positive size");
        return false;
    }
    // Paddings are shares of the canvas size, not lengths: 0.1 is a tenth of its height or width.
    // A region reaching past the canvas edge gives a negative one.
    _paddingTop = (_canvasCorners[kTL].y - _targetCorners[kTL].y) / _canvasSize.y;
    _paddingBottom = (_targetCorners[kBL].y - _canvasCorners[kBL].y) / _canvasSize.y;
    _paddingLeft = (_targetCorners[kBL].x - _canvasCorners[kBL].x) / _canvasSize.x;
    _paddingRight = (_canvasCorners[kTR].x - _targetCorners[kTR].x) / _canvasSize.x;
    const float canvasWidth = _canvasRect->rect().width;
    // A canvas 1080 of its own units wide that spans 10.8 world units gives 100.
    _canvasUnitsPerWorld = canvasWidth > 0 ? canvasWidth / _canvasSize.x : 1;
    _cameraTransform = _camera->transform();
    _isSetUp = true;
    return true;
}

}  // namespace Game
