#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepAction.h"

namespace QorFramework {

// Tints a UI graphic, all four channels (the sequence's own graphic by default); relative adds
// channel by channel.
class AnimationSequenceStepGraphicColor final : public AnimationSequenceStepAction<Engine::Graphic> {
public:
    AnimationSequenceStepGraphicColor() = default;

    Engine::Color value() const { return _value; }
    void value(Engine::Color v) { _value = v; }

    std::string displayName() const override { return "Graphic Color"; }
    std::shared_ptr<Engine::Tween> GetTween(AnimationSequence& animationSequence) override;
    std::shared_ptr<Engine::Tween> GetResetTween(AnimationSequence& animationSequence) override;

protected:
    Engine::Graphic* SelfTarget(AnimationSequence& animationSequence) const override;

private:
    Engine::Color _value = Engine::Color::white();
};

}  // namespace QorFramework
