#pragma once

#include "engine/render/Camera.h"

namespace QorFramework {

// Sizes and edges of an orthographic camera's view, in world units. Width follows from the
// height through the camera's aspect (always positive). A null camera is logged and left alone
// (getters give 0).
class ExtensionsCamera {
public:
    ExtensionsCamera() = delete;

    // Orthographic size = h / 2.
    static void SetHeight(Engine::Camera* camera, float height);
    // Orthographic size = w / aspect / 2.
    static void SetWidth(Engine::Camera* camera, float width);
    static float GetHeight(const Engine::Camera* camera);
    static float GetWidth(const Engine::Camera* camera);
    static float GetOrthoSizeFromHeight(const Engine::Camera* camera, float height);
    static float GetOrthoSizeFromWidth(const Engine::Camera* camera, float width);

    // The camera's world x or y plus or minus half the view.
    static float Top(const Engine::Camera* camera);
    static float Bottom(const Engine::Camera* camera);
    static float Right(const Engine::Camera* camera);
    static float Left(const Engine::Camera* camera);
};

}  // namespace QorFramework
