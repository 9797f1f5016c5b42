/*
 * Multiplies and rounds 3D vectors one component at a time, with a local helper for rounding
 * halves.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsVector3.h"

#include <cmath>

namespace QorFramework {

namespace {
// Independent of the floating-point rounding mode, unlike nearbyint.
float RoundHalfToEven(float v) {
    float r = std::round(v);
    // std::round sends halves away from zero, so exact halves are redone: 2.5 / 2 = 1.25 rounds to
    // 1, doubled to 2, always an even result.
    if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2 * std::round(v / 2);
    return r;
}
}  // namespace

Engine::Vector3 ExtensionsVector3::MultipliedBy(Engine::Vector3 a, Engine::Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Engine::Vector3 ExtensionsVector3::RoundToInt(Engine::Vector3 v) {
    return {RoundHalfToEven(v.x), RoundHalfToEven(v.y), RoundHalfToEven(v.z)};
}

Engine::Vector3 ExtensionsVector3::FloorToInt(Engine::Vector3 v) {
    return {std::floor(v.x), std::floor(v.y), std::floor(v.z)};
}

Engine::Vector3 ExtensionsVector3::CeilToInt(Engine::Vector3 v) {
    return {std::ceil(v.x), std::ceil(v.y), std::ceil(v.z)};
}

}  // namespace QorFramework
