/*
 * Holds a camera's view settings and converts points between world, viewport and screen space.
 * Viewport space is the hub: screen conversions go through the pixel rect, and world conversions
 * through the transform and the half extents of the view at the point's distance. The matrices are
 * computed afresh from the same settings on each call, so nothing cached can go stale. A shared
 * list of enabled cameras, kept up to date by enabling, disabling and destruction, serves the
 * static lookups.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {

// Built on first use. The pointers are not owned, so a camera must leave the list before its
// memory goes.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() {
    _receivesUpdates = false;
}

// A camera freed without being disabled first (a runtime torn down mid-scene) must not linger.
Camera::~Camera() {
    Unlist();
}

void Camera::fieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every comparison, is caught too. 200
    // becomes 179, -5 becomes 0.01 and NaN becomes 60.
    if (!(degrees > 0 && degrees < 180)) {
        Log::Warning("Camera.fieldOfView: " + std::to_string(degrees) + " is outside (0, 180); clamped");
        degrees = std::isnan(degrees) ? 60.0f : Mathf::Clamp(degrees, 0.01f, 179.0f);
    }
    _fieldOfView = degrees;
    Redraw::Mark();
}

float Camera::aspect() const {
    if (_aspectSet) return _aspect;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

void Camera::aspect(float value) {
    if (!(value > 0) || std::isinf(value)) {
        Log::Warning("Camera.aspect: " + std::to_string(value) + " is not a positive ratio; ignored");
        return;
    }
    _aspect = value;
    _aspectSet = true;
    Redraw::Mark();
}

void Camera::rect(Rect value) {
    // The edges are clamped, not the size, so a part off the screen is cut away rather than pushed
    // back in: x = -0.25 with width 1 ends up as 0 to 0.75. The max below keeps the size from
    // going negative.
    float x0 = Mathf::Clamp01(value.xMin()), y0 = Mathf::Clamp01(value.yMin());
    float x1 = Mathf::Clamp01(value.xMax()), y1 = Mathf::Clamp01(value.yMax());
    _rect = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    Redraw::Mark();
}

Rect Camera::pixelRect() const {
    Vector2 screen = Screen::size();
    return {_rect.x * screen.x, _rect.y * screen.y, _rect.width * screen.x, _rect.height * screen.y};
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::pixelsPerUnit() const {
    if (!_orthographic || !(_orthographicSize > 0)) return 0;
    // A view 600 pixels high with size 5 shows 10 units, which gives 60 pixels per unit.
    return pixelRect().height / (2 * _orthographicSize);
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (_orthographic)
        return Matrix4x4::Ortho(-_orthographicSize * a, _orthographicSize * a, -_orthographicSize,
                                _orthographicSize, _near, _far);
    return Matrix4x4::Perspective(_fieldOfView, a, _near, _far);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z, as the projection matrices expect; the camera itself looks
    // along its +z, hence the flip.
    Matrix4x4 flip;
    flip.m[2][2] = -1;
    const Transform* t = transform();
    // The flip stands on the left and so applies last: a point 10 units ahead of the camera gets z
    // = -10. The unit scale keeps the object's own scale out of the view.
    return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return worldToCameraMatrix().inverse();
}

Vector3 Camera::ViewportToCameraSpace(Vector3 viewport) const {
    // An orthographic view has the same height at any distance; a perspective one grows with it.
    // At 60 degrees and z = 10 the half height is 10 * tan(30°), about 5.77.
    float halfHeight =
        _orthographic ? _orthographicSize : viewport.z * std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    float halfWidth = halfHeight * aspect();
    return {(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * ViewportToCameraSpace(viewport);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    // Undoes ViewportToWorldPoint with the same half extents, so the two must change together.
    // Here z is positive ahead of the camera, unlike in the matrices. Behind a perspective camera
    // z and the half extents are negative, which mirrors x and y, so callers need to check z.
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfHeight =
        _orthographic ? _orthographicSize : local.z * std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    float halfWidth = halfHeight * aspect();
    // A point in the camera's plane has no place on a perspective screen; keep it finite.
    if (std::fabs(halfHeight) < 1e-12f || std::fabs(halfWidth) < 1e-12f) return {0.5f, 0.5f, local.z};
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty rect gives 0 instead of a division by zero.
    float x = r.width > 0 ? (screen.x - r.x) / r.width : 0;
    float y = r.height > 0 ? (screen.y - r.y) / r.height : 0;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    // Orthographic rays are all parallel to the view direction; perspective rays fan out from the
    // camera's position.
    if (_orthographic) return {origin, transform()->forward()};
    return {origin, origin - transform()->position()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::main() {
    const auto& cameras = EnabledCameras();
    for (Camera* c : cameras)
        if (c->gameObject()->tag() == "MainCamera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
    // Returns a copy, so cameras may be enabled or disabled while the caller walks through it.
    return EnabledCameras();
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    const auto& cameras = EnabledCameras();
    out.assign(cameras.begin(), cameras.end());
}

int Camera::allCamerasCount() {
    return static_cast<int>(EnabledCameras().size());
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // Enabling twice does not list a camera twice. One that was disabled and comes back joins at
    // the end, which can change what main() returns.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    Unlist();
}

void Camera::Unlist() {
    auto& cameras = EnabledCameras();
    // Keeps the order of the others and does nothing when the camera is not listed, so the
    // destructor may run it again after OnDisable.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

}  // namespace Engine
