#pragma once

#include "engine/math/Vector2.h"

namespace QorFramework {

class ExtensionsVector2 {
public:
    ExtensionsVector2() = delete;

    static Engine::Vector2 MultipliedBy(Engine::Vector2 a, Engine::Vector2 b);
    // Counter-clockwise.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees);
    static Engine::Vector2 RotateRadians(Engine::Vector2 v, float radians);
    // Degrees clockwise from up: (0, 1) is 0 and (1, 0) is 90; always in [0, 360).
    static float ToAngle(Engine::Vector2 v);
    // A float from x to y, both included, from the engine's random source.
    static float RandomWithin(Engine::Vector2 range);
};

}  // namespace QorFramework
