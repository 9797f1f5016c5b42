/*
 * An integer pair with exact comparison that can be passed wherever a Vector2 is expected.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    // Implicit on purpose of use in float maths; beyond 16777216 in magnitude, float rounds some
    // ints.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace Engine
