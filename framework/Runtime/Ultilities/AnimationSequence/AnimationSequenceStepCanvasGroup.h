/*
 * Declares the step that fades alpha; choice of target, timing and placement come from its base
 * class.
 */
#pragma once

#include "engine/ui/CanvasGroup.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepAction.h"

namespace QorFramework {

// Fades a CanvasGroup's alpha (the sequence's own group by default).
class AnimationSequenceStepCanvasGroup final : public AnimationSequenceStepAction<Engine::CanvasGroup> {
public:
    AnimationSequenceStepCanvasGroup() = default;

    float value() const { return _value; }
    void value(float v) { _value = v; }

    std::string displayName() const override { return "Canvas Group Fade"; }
    std::shared_ptr<Engine::Tween> GetTween(AnimationSequence& animationSequence) override;
    std::shared_ptr<Engine::Tween> GetResetTween(AnimationSequence& animationSequence) override;

protected:
    Engine::CanvasGroup* SelfTarget(AnimationSequence& animationSequence) const override;

private:
    // The end alpha, or the amount added when relative: -0.25 from a current 1 ends at 0.75. An
    // available target's alpha replaces it when isUseTarget is set.
    float _value = 1;
};

}  // namespace QorFramework
