/*
 * Declares the step that uses all three parts of the value held by its rectangle base class, which
 * also supplies the default target.
 */
#pragma once

#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepRectTransform.h"

namespace QorFramework {

// Moves a UI rectangle's anchored 3D position; snapping rounds to whole units.
class AnimationSequenceStepRectTransformAnchorPos3D final : public AnimationSequenceStepRectTransform {
public:
    AnimationSequenceStepRectTransformAnchorPos3D() = default;

    bool snapping() const { return _snapping; }
    void snapping(bool value) { _snapping = value; }

    std::string displayName() const override { return "Anchor Pos 3D"; }
    std::shared_ptr<Engine::Tween> GetTween(AnimationSequence& animationSequence) override;
    std::shared_ptr<Engine::Tween> GetResetTween(AnimationSequence& animationSequence) override;

private:
    // Copied when GetTween runs, so a change reaches the tween only when the sequence is built
    // again.
    bool _snapping = false;
};

}  // namespace QorFramework
