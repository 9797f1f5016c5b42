#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform;
class Transform;

// Clips the graphics below it to its own rect: nothing is drawn and nothing is hit outside it.
// The clip is the rect's bounding box in the canvas's drawing space (screen pixels for an
// overlay canvas, world units for a camera canvas), so it is exact for unrotated rects.
class RectMask2D : public Behaviour {
public:
    RectMask2D() {
        _receivesUpdates = false;
        AddKind(kRectMask);
    }

    // The rect's box in drawing space; empty when it has no rect transform.
    Rect ClipRect() const;

    // Whether the line through a screen point (as a canvas casts it) meets the rect of every
    // enabled mask on `t` and above it.
    static bool Clips(const Transform* t, Vector3 origin, Vector3 direction, bool rayOnly);
    // Whether the line meets `rect`.
    static bool Hits(const RectTransform* rect, Vector3 origin, Vector3 direction, bool rayOnly);
};

}  // namespace Engine
