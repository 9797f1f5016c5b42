/*
 * Multiplies, rotates and measures 2D vectors and draws a random number between a vector's
 * components. The degree form of rotation converts its angle and leaves the work to the radian
 * form.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsVector2.h"

#include <cmath>

#include "engine/platform/Random.h"

namespace QorFramework {

Engine::Vector2 ExtensionsVector2::MultipliedBy(Engine::Vector2 a, Engine::Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Engine::Vector2 ExtensionsVector2::Rotate(Engine::Vector2 v, float degrees) {
    return RotateRadians(v, degrees * 0.017453292f);
}

Engine::Vector2 ExtensionsVector2::RotateRadians(Engine::Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    // The standard rotation matrix: (1, 0) turned by 90 degrees gives about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float ExtensionsVector2::ToAngle(Engine::Vector2 v) {
    // Passing x before y measures from up, clockwise. (-1, 0) gives -90, then 270 below.
    float degrees = std::atan2(v.x, v.y) * 57.29578f;
    if (degrees < 0) degrees += 360;
    // A tiny negative angle plus 360 rounds to 360 in float; that is the same direction as 0.
    return degrees >= 360 ? 0.0f : degrees;
}

float ExtensionsVector2::RandomWithin(Engine::Vector2 range) {
    return Engine::Random::Range(range.x, range.y);
}

}  // namespace QorFramework
