#pragma once

#include <string>

namespace QorFramework {

class AnimationSequence;

// One authored step of an AnimationSequence: it places its part in the sequence being built.
class AnimationSequenceStep {
public:
    enum class AddType { Append = 0, Join = 1, Insert = 2 };
    // Callback flags an author may tick on a step; no step reads them yet.
    enum class Callback {
        OnStart = 2,
        OnPlay = 4,
        OnUpdate = 8,
        OnStep = 16,
        OnComplete = 32,
        OnRewind = 64
    };

    virtual ~AnimationSequenceStep() = default;

    // The label an author sees for the step.
    virtual std::string displayName() const = 0;
    // Adds the step to the sequence `animationSequence` is building.
    virtual void AddToSequence(AnimationSequence& animationSequence) = 0;
    // Puts what the step animates back to the value it read when it was added.
    virtual void ShowStart() {}

protected:
    AnimationSequenceStep() = default;
};

}  // namespace QorFramework
