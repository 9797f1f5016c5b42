#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace Engine {

class Camera;
class DrawList;
class Transform;

// Something the render system draws: a sprite renderer, or a canvas with its UI graphics.
// World sources and camera canvases are sorted together by sorting order, then distance from
// the camera (farther first), then hierarchy order; overlay canvases are drawn after them, by
// sorting order, in screen pixels.
class RenderSource {
public:
    enum class Space { World, Overlay };

    virtual ~RenderSource() = default;
    virtual Space renderSpace() const { return Space::World; }
    // Sorting layers are ordered by id, before the sorting order.
    virtual int renderSortingLayer() const { return 0; }
    virtual int renderSortingOrder() const = 0;
    // The point whose distance from the camera orders equal sorting orders.
    virtual Vector3 renderSortPosition() const = 0;
    // The transform whose place in the hierarchy breaks the remaining ties.
    virtual const Transform* renderTransform() const = 0;
    // A camera canvas is drawn only by its camera; null: every camera.
    virtual const Camera* renderCamera() const { return nullptr; }
    virtual bool renderVisible() const = 0;
    // Appends this source's geometry (world space, or overlay pixels with origin bottom-left).
    virtual void CollectDraws(const Camera* camera, DrawList& out) = 0;
};

}  // namespace Engine
