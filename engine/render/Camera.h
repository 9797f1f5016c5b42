#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Redraw.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Nothing };

// A view into the world. A camera looks along its transform's forward (+z), so one at z = -10
// sees the plane z = 0 with +x to the right and +y up on screen. Its scale is ignored.
//
// Screen points are pixels with the origin at the bottom-left of the screen; viewport points
// are 0..1 over the camera's own rect. In both, z is the distance from the camera along its
// forward. Enabled cameras render in ascending depth.
class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    bool orthographic() const { return _orthographic; }
    void orthographic(bool value) {
        if (_orthographic == value) return;
        _orthographic = value;
        Redraw::Mark();
    }
    // Half the view height in world units.
    float orthographicSize() const { return _orthographicSize; }
    void orthographicSize(float value) {
        if (_orthographicSize == value) return;
        _orthographicSize = value;
        Redraw::Mark();
    }
    // Vertical, in degrees.
    float fieldOfView() const { return _fieldOfView; }
    void fieldOfView(float degrees);
    // Width over height: that of the pixel rect until set; ResetAspect goes back to that.
    float aspect() const;
    void aspect(float value);
    void ResetAspect() { _aspectSet = false; }
    float nearClipPlane() const { return _near; }
    void nearClipPlane(float value) {
        if (_near == value) return;
        _near = value;
        Redraw::Mark();
    }
    float farClipPlane() const { return _far; }
    void farClipPlane(float value) {
        if (_far == value) return;
        _far = value;
        Redraw::Mark();
    }

    Color backgroundColor() const { return _backgroundColor; }
    void backgroundColor(Color value) {
        if (_backgroundColor == value) return;
        _backgroundColor = value;
        Redraw::Mark();
    }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void clearFlags(CameraClearFlags value) {
        if (_clearFlags == value) return;
        _clearFlags = value;
        Redraw::Mark();
    }
    float depth() const { return _depth; }
    void depth(float value) {
        if (_depth == value) return;
        _depth = value;
        Redraw::Mark();
    }
    // Bit n set: objects on layer n are drawn.
    int cullingMask() const { return _cullingMask; }
    void cullingMask(int value) {
        if (_cullingMask == value) return;
        _cullingMask = value;
        Redraw::Mark();
    }

    // The viewport as a fraction of the screen, clamped to it.
    Rect rect() const { return _rect; }
    void rect(Rect value);
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Screen pixels per world unit of an orthographic camera; 0 for a perspective one, whose
    // scale depends on the distance.
    float pixelsPerUnit() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when there is none. "First" is in the order they were enabled.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    // The same into `out`, which keeps its storage (the renderer calls it every frame).
    static void GetAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    // The point at `viewport` in camera space with +z forward.
    Vector3 ViewportToCameraSpace(Vector3 viewport) const;

    bool _orthographic = true;
    float _orthographicSize = 5;
    float _fieldOfView = 60;
    float _aspect = 1;
    bool _aspectSet = false;
    float _near = 0.3f;
    float _far = 1000;
    Color _backgroundColor = Color::black();
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    float _depth = 0;
    int _cullingMask = -1;
    Rect _rect{0, 0, 1, 1};
};

}  // namespace Engine
