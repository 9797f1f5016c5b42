/*
 * Stores a box as centre and half size, works out the corners on demand, and grows it by going to
 * corners and back through SetMinMax.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// An axis-aligned box given by its centre and extents (half the size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
        // For 2 to 6 on an axis the extent is 2 and the centre 4.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // The existing box always counts, so start from the first point when enclosing a set.
    constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    constexpr void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Points on the faces count as inside.
    constexpr bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
