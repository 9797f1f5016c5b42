/*
 * Declares the step that tweens localPosition. Its one setting, the snapping flag, is read when
 * GetTween runs, so it has to be set before that call; the reset tween does not look at it.
 */
#pragma once

#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransform.h"

namespace QorFramework {

// Moves a transform's local position; snapping rounds to whole units.
class AnimationSequenceStepTransformMove final : public AnimationSequenceStepTransform {
public:
    AnimationSequenceStepTransformMove() = default;

    bool snapping() const { return _snapping; }
    void snapping(bool value) { _snapping = value; }

    std::string displayName() const override { return "Move"; }
    std::shared_ptr<Engine::Tween> GetTween(AnimationSequence& animationSequence) override;
    std::shared_ptr<Engine::Tween> GetResetTween(AnimationSequence& animationSequence) override;

private:
    bool _snapping = false;
};

}  // namespace QorFramework
