#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// A short effect drawn as a pure function of its progress: after `delay` seconds of game time it
// shows itself from 0 to 1 over `duration`, then stands hidden. Its timeline is built once and
// replayed, so a pooled copy costs nothing new per play, and a finished one changes nothing, so
// the frame loop goes idle after it.
class UIEffect : public QorFramework::MonoCached {
public:
    UIEffect() { _receivesUpdates = false; }

    // Authored before the first play.
    float delay() const { return _delay; }
    void delay(float value) { _delay = value; }
    float duration() const { return _duration; }
    void duration(float value) { _duration = value; }

    // From the beginning (the delay included); a play under way starts again.
    void Play();
    bool isPlaying() const;

    // When it starts to show, after the delay; when it has ended (hidden again).
    Engine::Event<UIEffect*> eventBegin;
    Engine::Event<UIEffect*> eventEnd;

protected:
    void Awake() override;
    void OnDestroy() override;

    // The picture at `t`, 0 to 1 of the duration; at 1 nothing of it shows.
    virtual void Show(float t) = 0;

private:
    void Build();

    float _delay = 0;
    float _duration = 0.5f;
    bool _begun = false;
    float _builtDelay = -1;
    float _builtDuration = -1;
    std::shared_ptr<Engine::Sequence> _sequence;
};

}  // namespace Game
