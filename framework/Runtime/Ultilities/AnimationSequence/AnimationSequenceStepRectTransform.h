#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepAction.h"

namespace QorFramework {

// The base of the steps on a UI rectangle (the sequence's own by default).
class AnimationSequenceStepRectTransform : public AnimationSequenceStepAction<Engine::RectTransform> {
public:
    Engine::Vector3 value() const { return _value; }
    void value(Engine::Vector3 v) { _value = v; }

protected:
    AnimationSequenceStepRectTransform() = default;

    Engine::RectTransform* SelfTarget(AnimationSequence& animationSequence) const override {
        return animationSequence.rectTransform();
    }

    Engine::Vector3 _value;
};

}  // namespace QorFramework
