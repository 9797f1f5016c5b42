#pragma once

#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepRectTransform.h"

namespace QorFramework {

// Moves a UI rectangle's anchored position (x and y of the value); snapping rounds to whole units.
class AnimationSequenceStepRectTransformAnchorPos final : public AnimationSequenceStepRectTransform {
public:
    AnimationSequenceStepRectTransformAnchorPos() = default;

    bool snapping() const { return _snapping; }
    void snapping(bool value) { _snapping = value; }

    std::string displayName() const override { return "Anchor Pos"; }
    std::shared_ptr<Engine::Tween> GetTween(AnimationSequence& animationSequence) override;
    std::shared_ptr<Engine::Tween> GetResetTween(AnimationSequence& animationSequence) override;

private:
    bool _snapping = false;
};

}  // namespace QorFramework
