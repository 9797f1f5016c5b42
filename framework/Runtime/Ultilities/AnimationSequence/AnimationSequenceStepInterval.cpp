/*
 * Appends a wait to the sequence being built; it moves no target, so the inherited empty ShowStart
 * is enough.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepInterval.h"

#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequence.h"

namespace QorFramework {

void AnimationSequenceStepInterval::AddToSequence(AnimationSequence& animationSequence) {
    animationSequence.sequence()->AppendInterval(_duration);
}

}  // namespace QorFramework
