#pragma once

#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStep.h"

namespace QorFramework {

// A pause of `duration` seconds after everything placed so far.
class AnimationSequenceStepInterval final : public AnimationSequenceStep {
public:
    AnimationSequenceStepInterval() = default;

    float duration() const { return _duration; }
    void duration(float value) { _duration = value; }

    std::string displayName() const override { return "Interval"; }
    void AddToSequence(AnimationSequence& animationSequence) override;

private:
    float _duration = 1;
};

}  // namespace QorFramework
