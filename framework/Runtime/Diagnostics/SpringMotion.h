#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QorFramework {

// One step of a damped spring toward its equilibrium, in closed form, so any step length is
// exact. Angular frequency and damping ratio below 0 count as 0; a frequency under 1e-4 moves
// nothing. Position and velocity are updated in place.
class SpringMotion {
public:
    struct DampedSpringMotionParams {
        float posPosCoef = 1;
        float posVelCoef = 0;
        float velPosCoef = 0;
        float velVelCoef = 1;
    };

    SpringMotion() = delete;

    static void CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibriumPosition,
                                               float deltaTime, float angularFrequency, float dampingRatio);
    static void CalcDampedSimpleHarmonicMotion(Engine::Vector2& position, Engine::Vector2& velocity,
                                               Engine::Vector2 equilibriumPosition, float deltaTime,
                                               float angularFrequency, float dampingRatio);
    static void CalcDampedSimpleHarmonicMotion(Engine::Vector3& position, Engine::Vector3& velocity,
                                               Engine::Vector3 equilibriumPosition, float deltaTime,
                                               float angularFrequency, float dampingRatio);

private:
    static DampedSpringMotionParams CalcDampedSpringMotionParams(float deltaTime, float angularFrequency,
                                                                 float dampingRatio);
    static void UpdateDampedSpringMotion(float& position, float& velocity, float equilibriumPosition,
                                         const DampedSpringMotionParams& parameters);
};

}  // namespace QorFramework
