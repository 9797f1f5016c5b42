#pragma once

#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransform.h"

namespace QorFramework {

// Turns a transform's local Euler angles, the short way or the full way (rotateMode).
class AnimationSequenceStepTransformRotate final : public AnimationSequenceStepTransform {
public:
    AnimationSequenceStepTransformRotate() = default;

    Engine::RotateMode rotateMode() const { return _rotateMode; }
    void rotateMode(Engine::RotateMode value) { _rotateMode = value; }

    std::string displayName() const override { return "Rotate"; }
    std::shared_ptr<Engine::Tween> GetTween(AnimationSequence& animationSequence) override;
    std::shared_ptr<Engine::Tween> GetResetTween(AnimationSequence& animationSequence) override;

private:
    Engine::RotateMode _rotateMode = Engine::RotateMode::Shortest;
};

}  // namespace QorFramework
