#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A box in its object's local xy plane, for picking: `size` around `offset`, then the object's
// world position, z rotation and scale (a rotated parent of a non-uniformly scaled child skews
// it, and the query follows that exactly). It needs no per-frame calls; queries see it while it
// is enabled on an object active in the hierarchy.
class BoxCollider2D : public Behaviour {
public:
    BoxCollider2D();
    ~BoxCollider2D() override;

    Vector2 size() const { return _size; }
    void size(Vector2 value) { _size = value; }
    Vector2 offset() const { return _offset; }
    void offset(Vector2 value) { _offset = value; }

    // Whether the world point lies inside the box (edges included).
    bool OverlapPoint(Vector2 worldPoint) const;
    // The world-space box around the collider (z from the object).
    Bounds bounds() const;

private:
    friend class Physics2D;

    void OnEnable() override;
    void OnDisable() override;

    Vector2 _size{1, 1};
    Vector2 _offset;
    uint64_t _enableSequence = 0;  // when it was last enabled; later ones win ties
    int _slot = -1;                // index in the physics registry while listed
};

}  // namespace Engine
