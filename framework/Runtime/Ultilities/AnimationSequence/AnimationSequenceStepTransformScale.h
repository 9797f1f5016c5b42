/*
 * Declares the step that tweens localScale; it adds no field of its own to the base, just a
 * display name and the two tween builders.
 */
#pragma once

#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransform.h"

namespace QorFramework {

// Scales a transform's local scale.
class AnimationSequenceStepTransformScale final : public AnimationSequenceStepTransform {
public:
    AnimationSequenceStepTransformScale() = default;

    std::string displayName() const override { return "Scale"; }
    std::shared_ptr<Engine::Tween> GetTween(AnimationSequence& animationSequence) override;
    std::shared_ptr<Engine::Tween> GetResetTween(AnimationSequence& animationSequence) override;
};

}  // namespace QorFramework
