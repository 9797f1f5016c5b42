#pragma once

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors.
//
// The anchors are fractions of the parent rectangle (min and max corner); the pivot is a fraction
// of this rectangle. The size is the anchors' span of the parent size plus sizeDelta, and the
// local position is the anchor reference point (the pivot's place between the anchors, in the
// parent's rect) plus anchoredPosition. A rectangle whose parent is not a RectTransform (a canvas
// root, an object still being built) is sizeDelta big and sits at anchoredPosition.
//
// Layout is lazy: a change marks the rectangle (and, when its size can change, its subtree)
// stale; stale rectangles are laid out by the UI system before drawing, or at once when their
// rect or corners are asked for. A changed rectangle itself is laid out at once, so its own
// localPosition is current right after a setter. Writing localPosition (or position) directly is
// honoured: anchoredPosition then follows from it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return _anchorMin; }
    void anchorMin(Vector2 value);
    Vector2 anchorMax() const { return _anchorMax; }
    void anchorMax(Vector2 value);
    Vector2 pivot() const { return _pivot; }
    void pivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 value);
    // The anchored position with the local z.
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void sizeDelta(Vector2 value);
    // The lower-left corner's offset from the lower-left anchor; the upper-right corner's from
    // the upper-right anchor. Setting one moves that corner only.
    Vector2 offsetMin() const;
    void offsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 value);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Sets the size along one axis, keeping the anchors (so sizeDelta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of its parent, `inset` in from it, `size` across.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Lays out this rectangle and the ancestors it depends on, if they are stale.
    void ForceUpdateRectTransforms() { EnsureLayout(); }
    // Lays out every stale rectangle of the process (the UI system's pass before drawing).
    static void UpdateLayouts();
    // Rectangles waiting for the next layout pass.
    static int staleCount();

private:
    const RectTransform* parentRect() const;
    // Picks up a direct write of localPosition: anchoredPosition is derived from it.
    void SyncFromLocal() const;
    Vector2 AnchorReference(const RectTransform* parentRectTransform) const;
    void EnsureLayout() const;
    void Recompute() const;
    // The rect of this rectangle and everything under it may change.
    void MarkSubtreeStale();
    void MarkStale() const;
    void ApplyChange(bool sizeMayChange);
    static void CheckHierarchy();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition;

    // The result of the last layout, and what it was computed from.
    mutable Rect _rect;
    mutable Vector2 _anchorRef;
    mutable Vector3 _appliedLocal;
    mutable const Transform* _layoutParent = nullptr;
    mutable bool _stale = true;
    mutable int _staleSlot = -1;
    int _registrySlot = -1;
};

}  // namespace Engine
