#pragma once

#include "engine/core/Event.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStep.h"

namespace QorFramework {

// Runs the authored calls when the play head reaches the step: appended, or inserted at a time.
class AnimationSequenceStepCallback final : public AnimationSequenceStep {
public:
    AnimationSequenceStepCallback() = default;

    bool isInserted() const { return _isInserted; }
    void isInserted(bool value) { _isInserted = value; }
    // Seconds from the sequence's start; authored at no less than 0.
    float insertTime() const { return _insertTime; }
    void insertTime(float value) { _insertTime = value; }
    Engine::Event<>& callback() { return _callback; }

    std::string displayName() const override { return "Callback"; }
    void AddToSequence(AnimationSequence& animationSequence) override;

private:
    bool _isInserted = false;
    float _insertTime = 0;
    Engine::Event<> _callback;
};

}  // namespace QorFramework
