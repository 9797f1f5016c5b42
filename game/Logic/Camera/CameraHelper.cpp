/*
 * Relates a perspective camera's distance from z = 0 to the size it sees there, size = 2 *
 * distance * tan(fov / 2), and solves the same relation for the distance. Widths go through
 * GetHorizontalFieldOfView. The view functions leave orthographic cameras to ExtensionsCamera; the
 * zoom functions do not look at the projection.
 */
#include "game/Logic/Camera/CameraHelper.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsCamera.h"

namespace Game {

using Engine::Camera;
using QorFramework::ExtensionsCamera;

namespace {

// The value the formulas use for degrees to radians.
constexpr float kDeg = 0.017453292f;

bool Missing(const Camera* camera, const char* what) {
    if (camera) return false;
    QOR_LOG_ERROR_T(CameraHelper, std::string(what) + ": the camera is null");
    return true;
}

}  // namespace

float CameraHelper::GetHorizontalFieldOfView(const Camera* camera) {
    if (Missing(camera, "GetHorizontalFieldOfView")) return 0;
    // The aspect scales the tangent, not the angle: 90 degrees at aspect 2 gives 2 * atan(2),
    // about 127 degrees, not 180.
    float half = std::tan(camera->fieldOfView() * kDeg * 0.5f) * camera->aspect();
    return 2 * std::atan(half) / kDeg;
}

float CameraHelper::GetViewWidth(const Camera* camera) {
    if (Missing(camera, "GetViewWidth")) return 0;
    if (camera->orthographic()) return ExtensionsCamera::GetWidth(camera);
    // The camera stands at a negative z, so the sign is dropped to get a distance.
    float distance = std::fabs(camera->transform()->position().z);
    return distance * 2 * std::tan(GetHorizontalFieldOfView(camera) * kDeg * 0.5f);
}

float CameraHelper::GetViewHeight(const Camera* camera) {
    if (Missing(camera, "GetViewHeight")) return 0;
    if (camera->orthographic()) return ExtensionsCamera::GetHeight(camera);
    float distance = std::fabs(camera->transform()->position().z);
    return distance * 2 * std::tan(camera->fieldOfView() * kDeg * 0.5f);
}

float CameraHelper::GetZoomDistanceByWidth(const Camera* camera, float width) {
    if (Missing(camera, "GetZoomDistanceByWidth")) return 0;
    return (width * 0.5f) / std::tan(GetHorizontalFieldOfView(camera) * kDeg * 0.5f);
}

float CameraHelper::GetZoomDistanceByHeight(const Camera* camera, float height) {
    if (Missing(camera, "GetZoomDistanceByHeight")) return 0;
    // Inverse of GetViewHeight: a height of 20 at 90 degrees gives 10 / tan(45) = 10.
    return (height * 0.5f) / std::tan(camera->fieldOfView() * kDeg * 0.5f);
}

}  // namespace Game
