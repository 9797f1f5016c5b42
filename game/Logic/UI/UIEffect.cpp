/*
 * Runs an effect's timeline: wait, begin, progress from 0 to 1 through Show, hide, end. Play
 * builds the sequence when needed and otherwise rewinds it, with _begun gating what may be drawn.
 */
#include "game/Logic/UI/UIEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Game {

void UIEffect::Awake() {
    Show(1);
}

void UIEffect::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void UIEffect::Play() {
    // A changed delay or duration is baked into the old timeline, so it forces a rebuild.
    if (!_sequence || !_sequence->IsActive() || _builtDelay != _delay || _builtDuration != _duration) {
        if (_sequence) _sequence->Kill();
        Build();
    }
    // Cleared before the restart so progress rendered by the rewind draws nothing; Show(1) wipes a
    // play cut short.
    _begun = false;
    Show(1);
    _sequence->Restart(true);
}

bool UIEffect::isPlaying() const {
    return _sequence && _sequence->IsActive() && _sequence->IsPlaying() && !_sequence->IsComplete();
}

void UIEffect::Build() {
    _builtDelay = _delay;
    _builtDuration = _duration;
    // The callbacks check this handle, since the effect may be gone when they run.
    Engine::Ptr<UIEffect> self(this);
    auto progress = Engine::Tweens::Value<float>(0.0f, 1.0f, std::max(_duration, 0.01f), [self](float t) {
        // Nothing shows before the delay has passed, whatever a restart renders on the way.
        if (UIEffect* effect = self.get(); effect && effect->_begun) effect->Show(t);
    });
    progress->SetEase(Engine::Ease::Linear);
    _sequence = Engine::Tweens::NewSequence();
    _sequence->AppendInterval(std::max(_delay, 0.0f));
    _sequence->AppendCallback([self] {
        if (UIEffect* effect = self.get()) {
            effect->_begun = true;
            effect->eventBegin.Raise(effect);
        }
    });
    _sequence->Append(progress);
    _sequence->AppendCallback([self] {
        if (UIEffect* effect = self.get()) {
            effect->Show(1);
            effect->_begun = false;
        }
    });
    _sequence->SetAutoKill(false);
    _sequence->SetLink(gameObject());
    // Raised after the last callback has hidden the picture.
    _sequence->OnComplete([self] {
        if (UIEffect* effect = self.get()) effect->eventEnd.Raise(effect);
    });
    // Building must not start the effect; Play does.
    _sequence->Pause();
}

}  // namespace Game
