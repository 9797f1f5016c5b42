/*
 * Builds the rotate step's two tweens on localEulerAngles. GetTween gives MakeStepTween the step's
 * _value, the accessors, a maker that calls LocalRotate in the step's own mode, and AngleBetween
 * as the measure between two values. GetResetTween passes just the reader and a maker fixed to
 * Beyond360, whatever mode the step has.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"

namespace QorFramework {

namespace {
Engine::Vector3 Read(const Engine::Transform& transform) {
    return transform.localEulerAngles();
}
void Write(Engine::Transform& transform, Engine::Vector3 angles) {
    transform.localEulerAngles(angles);
}
// The angle between two Euler triples taken as directions; 0 when either has next to no length.
double AngleBetween(Engine::Vector3 a, Engine::Vector3 b) {
    const double la = a.magnitude(), lb = b.magnitude();
    // Keeps la * lb away from zero in the division below.
    if (la < 1e-5 || lb < 1e-5) return 0;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const double cosine = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb), -1.0, 1.0);
    // Radians to degrees: (90, 0, 0) against (0, 90, 0) has cosine 0, acos gives about 1.5708, and
    // the result is about 90.
    return std::acos(cosine) * 57.29578;
}
}  // namespace

std::shared_ptr<Engine::Tween> AnimationSequenceStepTransformRotate::GetTween(
    AnimationSequence& animationSequence) {
    const Engine::RotateMode mode = _rotateMode;
    return MakeStepTween<Engine::Vector3>(
        animationSequence, _value, Read, Write,
        [mode](Engine::Transform* transform, Engine::Vector3 end, float duration) {
            return Engine::Tweens::LocalRotate(transform, end, duration, mode);
        },
        AngleBetween);
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepTransformRotate::GetResetTween(
    AnimationSequence& animationSequence) {
    return MakeResetTween<Engine::Vector3>(
        animationSequence, Read, [](Engine::Transform* transform, Engine::Vector3 end, float duration) {
            return Engine::Tweens::LocalRotate(transform, end, duration, Engine::RotateMode::Beyond360);
        });
}

}  // namespace QorFramework
