/*
 * Moves a value towards a target like a damped spring, using the exact solution of the motion
 * instead of step-by-step integration, so a long frame does not make it unstable.
 * CalcDampedSpringMotionParams turns the time step, frequency and damping into four coefficients,
 * and UpdateDampedSpringMotion applies them to one position and velocity. The coefficients do not
 * depend on the position, so one set serves several axes or springs.
 */
#include "framework/Runtime/Diagnostics/SpringMotion.h"

#include <algorithm>
#include <cmath>

namespace QorFramework {

namespace {
// Also the half-width of the band around damping 1 that is treated as critical; there zb and alpha
// near zero, and dividing by them would lose precision or fail.
constexpr float kEpsilon = 0.0001f;
}

SpringMotion::DampedSpringMotionParams SpringMotion::CalcDampedSpringMotionParams(float deltaTime,
                                                                                  float angularFrequency,
                                                                                  float dampingRatio) {
    const float w = std::max(angularFrequency, 0.0f);
    const float z = std::max(dampingRatio, 0.0f);
    const float t = deltaTime;
    DampedSpringMotionParams p;
    // With almost no frequency the coefficients stay as DampedSpringMotionParams initialises them.
    if (w < kEpsilon) return p;

    if (z > 1 + kEpsilon) {
        // Over-damped: two real decay rates z1 < z2 < 0.
        const float za = -w * z;
        // For w = 1 and z = 1.25, za is -1.25 and zb is 0.75, giving the rates -2 and -0.5.
        const float zb = w * std::sqrt(z * z - 1);
        const float z1 = za - zb, z2 = za + zb;
        const float e1 = std::exp(z1 * t), e2 = std::exp(z2 * t);
        const float a = e1 / (2 * zb), b = e2 / (2 * zb);
        // Since e2 is 2 * zb * b and z1 is z2 - 2 * zb, "- b * z2 + e2" equals -b * z1. At t = 0
        // the four coefficients are 1, 0, 0, 1, which leaves the state unchanged.
        p.posPosCoef = a * z2 - b * z2 + e2;
        p.posVelCoef = b - a;
        p.velPosCoef = (a * z1 - b * z2 + e2) * z2;
        p.velVelCoef = b * z2 - a * z1;
    } else if (z < 1 - kEpsilon) {
        // Under-damped: a decaying oscillation at the damped frequency alpha.
        const float h = w * z;
        // For w = 10 and z = 0.6, h is 6 and alpha is 8. With z = 0 the decay e stays 1 and the
        // swing never dies out.
        const float alpha = w * std::sqrt(1 - z * z);
        const float e = std::exp(-h * t);
        const float c = std::cos(alpha * t), s = std::sin(alpha * t);
        const float k = e * h * s / alpha;
        p.posPosCoef = e * c + k;
        p.posVelCoef = e * s / alpha;
        p.velPosCoef = -e * s * alpha - h * k;
        p.velVelCoef = e * c - k;
    } else {
        // Critical damping: z is taken as exactly 1, so the solution is a decay times a term
        // linear in t, with no division.
        const float e = std::exp(-w * t);
        const float pe = t * e;
        const float q = pe * w;
        p.posPosCoef = q + e;
        p.posVelCoef = pe;
        p.velPosCoef = -w * q;
        p.velVelCoef = e - q;
    }
    return p;
}

void SpringMotion::UpdateDampedSpringMotion(float& position, float& velocity, float equilibriumPosition,
                                            const DampedSpringMotionParams& parameters) {
    // Both old values are copied first, because the new velocity needs the displacement from
    // before position is overwritten.
    const float x = position - equilibriumPosition;
    const float v = velocity;
    position = x * parameters.posPosCoef + v * parameters.posVelCoef + equilibriumPosition;
    velocity = x * parameters.velPosCoef + v * parameters.velVelCoef;
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibriumPosition,
                                                  float deltaTime, float angularFrequency,
                                                  float dampingRatio) {
    // The coefficients are worked out anew on each call; springs sharing the same step and
    // settings can compute them once and call UpdateDampedSpringMotion directly.
    UpdateDampedSpringMotion(position, velocity, equilibriumPosition,
                             CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio));
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(Engine::Vector2& position, Engine::Vector2& velocity,
                                                  Engine::Vector2 equilibriumPosition, float deltaTime,
                                                  float angularFrequency, float dampingRatio) {
    // The axes do not affect each other, so one set of coefficients drives both.
    const auto p = CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio);
    UpdateDampedSpringMotion(position.x, velocity.x, equilibriumPosition.x, p);
    UpdateDampedSpringMotion(position.y, velocity.y, equilibriumPosition.y, p);
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(Engine::Vector3& position, Engine::Vector3& velocity,
                                                  Engine::Vector3 equilibriumPosition, float deltaTime,
                                                  float angularFrequency, float dampingRatio) {
    // An axis already at rest on its target stays there while the others move.
    const auto p = CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio);
    UpdateDampedSpringMotion(position.x, velocity.x, equilibriumPosition.x, p);
    UpdateDampedSpringMotion(position.y, velocity.y, equilibriumPosition.y, p);
    UpdateDampedSpringMotion(position.z, velocity.z, equilibriumPosition.z, p);
}

}  // namespace QorFramework
