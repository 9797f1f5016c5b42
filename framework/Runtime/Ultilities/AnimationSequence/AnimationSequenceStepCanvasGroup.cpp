/*
 * Supplies the alpha-specific parts of a fade: reading, writing, making the tween and measuring
 * distance. The shared templates in AnimationSequenceStepAction do the rest, for both the real
 * tween and the reset tween.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepCanvasGroup.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace QorFramework {

namespace {
float Read(const Engine::CanvasGroup& group) {
    return group.alpha();
}
void Write(Engine::CanvasGroup& group, float alpha) {
    group.alpha(alpha);
}
auto Make() {
    return [](Engine::CanvasGroup* group, float end, float duration) {
        return Engine::Tweens::Fade(group, end, duration);
    };
}
}  // namespace

Engine::CanvasGroup* AnimationSequenceStepCanvasGroup::SelfTarget(
    AnimationSequence& animationSequence) const {
    // Looked up at each call; null makes Animated log a warning and the step is left out.
    return animationSequence.GetComponent<Engine::CanvasGroup>();
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepCanvasGroup::GetTween(
    AnimationSequence& animationSequence) {
    // Speed-based example: alpha 1 to 0.25 at speed 0.5 travels 0.75 and takes 1.5 seconds.
    return MakeStepTween<float>(animationSequence, _value, Read, Write, Make(),
                                [](float a, float b) { return std::fabs(a - b); });
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepCanvasGroup::GetResetTween(
    AnimationSequence& animationSequence) {
    return MakeResetTween<float>(animationSequence, Read, Make());
}

}  // namespace QorFramework
