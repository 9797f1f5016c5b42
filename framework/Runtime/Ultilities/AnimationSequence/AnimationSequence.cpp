/*
 * Builds the tween sequence on demand and drives it from the component's enable, disable and
 * destroy events. OnEnable and sequence() both go through InitSequence, which keeps a live
 * sequence and replaces a dead one. Play and Restart build nothing, so before the first build they
 * have no effect.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequence.h"

#include "engine/tween/Tweens.h"

namespace QorFramework {

Engine::RectTransform* AnimationSequence::rectTransform() {
    if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
    return _rectTransform.get();
}

Engine::Graphic* AnimationSequence::graphic() {
    if (!_graphic) _graphic = GetComponent<Engine::Graphic>();
    return _graphic.get();
}

const std::shared_ptr<Engine::Sequence>& AnimationSequence::sequence() {
    InitSequence();
    return _sequence;
}

void AnimationSequence::Play() {
    if (_sequence) _sequence->Play();
}

void AnimationSequence::Restart() {
    if (_sequence) _sequence->Restart(true);
}

void AnimationSequence::OnEnable() {
    InitSequence();
    // Flags combine and run in this order. Alive() is asked again each time because Complete can
    // auto-kill the sequence: 4 | 16 = 20 then skips PlayBackwards.
    if (Has(_actionOnEnable, ActionOnEnable::Complete) && Alive()) _sequence->Complete();
    if (Has(_actionOnEnable, ActionOnEnable::Restart) && Alive()) _sequence->Restart(true);
    if (Has(_actionOnEnable, ActionOnEnable::PlayFoward) && Alive()) _sequence->PlayForward();
    if (Has(_actionOnEnable, ActionOnEnable::PlayBackwards) && Alive()) _sequence->PlayBackwards();
}

void AnimationSequence::OnDisable() {
    if (!_sequence) return;
    if (Has(_actionOnDisable, ActionOnDisable::Pause)) _sequence->Pause();
    if (Has(_actionOnDisable, ActionOnDisable::Kill)) _sequence->Kill();
}

void AnimationSequence::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void AnimationSequence::InitSequence() {
    if (Alive()) return;
    if (_sequence) _sequence->Kill();
    // Stored before the steps run, since they call sequence(), which re-enters InitSequence and
    // must find this one alive to return early.
    _sequence = Engine::Tweens::NewSequence();
    for (const std::unique_ptr<AnimationSequenceStep>& step : _steps)
        if (step) step->AddToSequence(*this);
    // Building left every target at its last step's end; until the head reaches a step placed
    // late, its target must show where the sequence starts. Backwards, so the first step on a
    // target has the last word.
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it)
        if (*it) (*it)->ShowStart();
    // Settings are copied only here, so a setter called later takes effect at the next build.
    _sequence->SetAutoKill(_isAutoKill)
        ->SetLoops(_loopCount, _loopType)
        ->SetDelay(_delay)
        ->SetUpdate(_updateType, _isIndependentUpdate);
}

}  // namespace QorFramework
