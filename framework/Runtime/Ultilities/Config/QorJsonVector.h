#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QorFramework {

// A vector as configuration files write it, {"x": 1, "y": 2, "z": 3}; a missing axis reads 0.
struct QorJsonVector {
    float x = 0, y = 0, z = 0;

    QorJsonVector() = default;
    QorJsonVector(Engine::Vector2 v) : x(v.x), y(v.y) {}          // NOLINT: converts implicitly
    QorJsonVector(Engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: converts implicitly

    Engine::Vector2 ToVector2() const { return {x, y}; }
    Engine::Vector3 ToVector3() const { return {x, y, z}; }

    template <class A>
    void Fields(A& a) {
        a("x", x);
        a("y", y);
        a("z", z);
    }
};

}  // namespace QorFramework
