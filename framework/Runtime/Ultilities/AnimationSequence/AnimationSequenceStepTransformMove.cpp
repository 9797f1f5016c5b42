/*
 * Builds the two tweens of the move step, both on localPosition. GetTween hands MakeStepTween the
 * step's _value with the accessors, a tween maker and a distance measure; GetResetTween hands
 * MakeResetTween only the reader and a maker. Both makers call Tweens::LocalMove, but only the
 * first passes on the snapping flag.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformMove.h"

#include "engine/tween/Tweens.h"

namespace QorFramework {

namespace {
Engine::Vector3 Read(const Engine::Transform& transform) {
    return transform.localPosition();
}
void Write(Engine::Transform& transform, Engine::Vector3 position) {
    transform.localPosition(position);
}
}  // namespace

std::shared_ptr<Engine::Tween> AnimationSequenceStepTransformMove::GetTween(
    AnimationSequence& animationSequence) {
    // Copied so that the lambda holds the flag itself and not the step; later changes to _snapping
    // do not reach it.
    const bool snapping = _snapping;
    return MakeStepTween<Engine::Vector3>(
        animationSequence, _value, Read, Write,
        [snapping](Engine::Transform* transform, Engine::Vector3 end, float duration) {
            return Engine::Tweens::LocalMove(transform, end, duration, snapping);
        },
        [](Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector3::Distance(a, b); });
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepTransformMove::GetResetTween(
    AnimationSequence& animationSequence) {
    return MakeResetTween<Engine::Vector3>(
        animationSequence, Read, [](Engine::Transform* transform, Engine::Vector3 end, float duration) {
            return Engine::Tweens::LocalMove(transform, end, duration);
        });
}

}  // namespace QorFramework
