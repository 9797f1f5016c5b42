#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ptr.h"
#include "engine/core/Redraw.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSource.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree and the render source that draws its graphics.
//
// Overlay: the canvas covers the screen; its geometry is in screen pixels (origin bottom-left)
// and is drawn above the world. Camera: the canvas is a plane `planeDistance` in front of its
// camera that exactly fills the camera's view, so UI and world positions share one space; it is
// sorted with the world by sorting order and distance. A camera canvas without a live camera
// behaves as an overlay.
//
// The canvas drives its own RectTransform: sized to the screen (or the camera's pixel rect)
// divided by the scale factor, and placed so that its corners land on the screen's or view's.
// A canvas inside another canvas is part of that one: it is laid out and drawn with it, and its
// own mode, sorting order and scale do not apply.
//
// Graphics are drawn in hierarchy order (parents before children, siblings in order), each
// with its colour, tint and canvas-group alpha.
class Canvas : public Behaviour, public RenderSource {
public:
    // A graphic to draw, or to hit-test, with the canvas groups above it combined.
    struct Item {
        Graphic* graphic;
        CanvasGroup::State group;
        // Under a RectMask2D: drawn and hit only inside `clip` (drawing space).
        bool clipped = false;
        Rect clip;
    };

    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return _renderMode; }
    void renderMode(RenderMode value) {
        if (_renderMode == value) return;
        _renderMode = value;
        Redraw::Mark();
    }
    Camera* worldCamera() const;
    void worldCamera(Camera* value);
    float planeDistance() const { return _planeDistance; }
    void planeDistance(float value);
    int sortingOrder() const { return _sortingOrder; }
    void sortingOrder(int value) {
        if (_sortingOrder == value) return;
        _sortingOrder = value;
        Redraw::Mark();
    }
    // Screen pixels per canvas unit. A CanvasScaler on the canvas sets it each layout; without
    // one it is what was set (1 by default).
    float scaleFactor() const { return _scaleFactor; }
    void scaleFactor(float value);

    RectTransform* rectTransform() const;
    // Not inside another enabled canvas.
    bool isRootCanvas() const;
    // Camera mode with a live camera.
    bool usesCamera() const;

    // Sizes and places the canvas's rect for the current screen and camera.
    void UpdateCanvasRect();
    // The graphics of this canvas (nested canvases included) in draw order.
    void CollectGraphics(std::vector<Item>& out) const;
    // The world-space line through a screen point that hit tests follow; `rayOnly` when only the
    // half line in front of the camera counts.
    void ScreenPointToLine(Vector2 screen, Vector3& origin, Vector3& direction, bool& rayOnly) const;

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();
    // What UpdateCanvasRect covers: the screen, or the camera's pixel rect.
    Vector2 pixelSize() const;

    Space renderSpace() const override;
    int renderSortingOrder() const override { return _sortingOrder; }
    Vector3 renderSortPosition() const override;
    const Transform* renderTransform() const override;
    const Camera* renderCamera() const override;
    bool renderVisible() const override;
    void CollectDraws(const Camera* camera, DrawList& out) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddClipped(DrawList& out, const DrawCommand& cmd, const std::vector<Vertex>& verts,
                    const uint32_t* indices, const Rect& clip);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ptr<Camera> _worldCamera;
    float _planeDistance = 10;
    int _sortingOrder = 0;
    float _scaleFactor = 1;
    bool _listed = false;

    std::vector<Item> _items;
    // What clipping emits for one command, and its working polygons; kept so frames do not allocate.
    std::vector<Vertex> _clipVertices, _clipPolygon, _clipCut;
    std::vector<uint32_t> _clipIndices;
};

}  // namespace Engine
