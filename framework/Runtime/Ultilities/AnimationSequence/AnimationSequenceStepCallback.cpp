#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepCallback.h"

#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequence.h"

namespace QorFramework {

void AnimationSequenceStepCallback::AddToSequence(AnimationSequence& animationSequence) {
    Engine::Sequence& sequence = *animationSequence.sequence();
    // The list is read when the head gets there, so calls added after building still run.
    auto run = [this] { _callback.Raise(); };
    if (_isInserted)
        sequence.InsertCallback(_insertTime, run);
    else
        sequence.AppendCallback(run);
}

}  // namespace QorFramework
