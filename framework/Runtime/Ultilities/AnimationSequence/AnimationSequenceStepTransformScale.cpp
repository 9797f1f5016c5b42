/*
 * Builds the scale step's two tweens on localScale. One maker, which calls Tweens::Scale, serves
 * both GetTween and GetResetTween; GetTween also passes the step's _value, the writer and the
 * distance between two scales as its measure.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformScale.h"

#include "engine/tween/Tweens.h"

namespace QorFramework {

namespace {
Engine::Vector3 Read(const Engine::Transform& transform) {
    return transform.localScale();
}
void Write(Engine::Transform& transform, Engine::Vector3 scale) {
    transform.localScale(scale);
}
// The lambda captures nothing, so it can outlive the step that asked for it; auto is needed
// because its type has no name.
auto Make() {
    return [](Engine::Transform* transform, Engine::Vector3 end, float duration) {
        return Engine::Tweens::Scale(transform, end, duration);
    };
}
}  // namespace

std::shared_ptr<Engine::Tween> AnimationSequenceStepTransformScale::GetTween(
    AnimationSequence& animationSequence) {
    return MakeStepTween<Engine::Vector3>(
        animationSequence, _value, Read, Write, Make(),
        [](Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector3::Distance(a, b); });
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepTransformScale::GetResetTween(
    AnimationSequence& animationSequence) {
    return MakeResetTween<Engine::Vector3>(animationSequence, Read, Make());
}

}  // namespace QorFramework
