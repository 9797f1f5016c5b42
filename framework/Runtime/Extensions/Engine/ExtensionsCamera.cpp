/*
 * Converts between the world-space width and height of an orthographic view and the camera's one
 * orthographic size, which is half the height. Both setters write that same size, so setting the
 * width changes the height too and the later call wins. The edges build on the getters and the
 * camera's position, and take no account of its rotation.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsCamera.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace QorFramework {

using Engine::Camera;

namespace {

bool Missing(const Camera* camera, const char* helper) {
    if (camera) return false;
    Engine::Log::Error(std::string("ExtensionsCamera::") + helper + ": the camera is null");
    return true;
}

}  // namespace

void ExtensionsCamera::SetHeight(Camera* camera, float height) {
    if (Missing(camera, "SetHeight")) return;
    camera->orthographicSize(height / 2);
}

void ExtensionsCamera::SetWidth(Camera* camera, float width) {
    if (Missing(camera, "SetWidth")) return;
    // With aspect 2, a width of 20 gives height 10 and so size 5; GetWidth then returns 2 * 5 * 2
    // = 20.
    camera->orthographicSize(width / camera->aspect() / 2);
}

float ExtensionsCamera::GetHeight(const Camera* camera) {
    return Missing(camera, "GetHeight") ? 0.0f : 2 * camera->orthographicSize();
}

float ExtensionsCamera::GetWidth(const Camera* camera) {
    return Missing(camera, "GetWidth") ? 0.0f : 2 * camera->orthographicSize() * camera->aspect();
}

float ExtensionsCamera::GetOrthoSizeFromHeight(const Camera* camera, float height) {
    // The camera serves only the null check here; the result depends on the height alone.
    return Missing(camera, "GetOrthoSizeFromHeight") ? 0.0f : height / 2;
}

float ExtensionsCamera::GetOrthoSizeFromWidth(const Camera* camera, float width) {
    return Missing(camera, "GetOrthoSizeFromWidth") ? 0.0f : width / camera->aspect() / 2;
}

float ExtensionsCamera::Top(const Camera* camera) {
    return Missing(camera, "Top") ? 0.0f : camera->transform()->position().y + GetHeight(camera) / 2;
}

float ExtensionsCamera::Bottom(const Camera* camera) {
    return Missing(camera, "Bottom") ? 0.0f : camera->transform()->position().y - GetHeight(camera) / 2;
}

float ExtensionsCamera::Right(const Camera* camera) {
    return Missing(camera, "Right") ? 0.0f : camera->transform()->position().x + GetWidth(camera) / 2;
}

float ExtensionsCamera::Left(const Camera* camera) {
    return Missing(camera, "Left") ? 0.0f : camera->transform()->position().x - GetWidth(camera) / 2;
}

}  // namespace QorFramework
