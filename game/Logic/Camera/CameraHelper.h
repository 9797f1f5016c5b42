#pragma once

namespace Engine {
class Camera;
}

namespace Game {

// View and zoom formulas for the board camera, measured at the board plane z = 0. A perspective
// camera looks along +z from a negative z; its horizontal field of view follows from the vertical
// one and the aspect. A null camera is logged and gives 0.
class CameraHelper {
public:
    CameraHelper() = delete;

    static float GetViewWidth(const Engine::Camera* camera);
    static float GetViewHeight(const Engine::Camera* camera);
    // How far from z = 0 a perspective camera sees exactly this width or height.
    static float GetZoomDistanceByWidth(const Engine::Camera* camera, float width);
    static float GetZoomDistanceByHeight(const Engine::Camera* camera, float height);

    // Degrees; 2 atan(tan(vfov / 2) aspect).
    static float GetHorizontalFieldOfView(const Engine::Camera* camera);
};

}  // namespace Game
