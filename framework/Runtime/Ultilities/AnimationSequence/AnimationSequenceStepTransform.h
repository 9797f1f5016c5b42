#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepAction.h"

namespace QorFramework {

// The base of the steps on a transform's local values (the sequence's own by default).
class AnimationSequenceStepTransform : public AnimationSequenceStepAction<Engine::Transform> {
public:
    Engine::Vector3 value() const { return _value; }
    void value(Engine::Vector3 v) { _value = v; }

protected:
    AnimationSequenceStepTransform() = default;

    Engine::Transform* SelfTarget(AnimationSequence& animationSequence) const override {
        return animationSequence.transformCached();
    }

    Engine::Vector3 _value;
};

}  // namespace QorFramework
