/*
 * Subtracts each frame's time while enabled. Being enabled is the running state, so Construct with
 * zero or less shows the time but never raises eventTimeUp.
 */
#include "game/Logic/UI/UITextTimeCountdown.h"

#include "engine/core/Time.h"

namespace Game {

void UITextTimeCountdown::Construct(float timeRemain) {
    _timeRemain = timeRemain;
    UpdateTimeDisplay(_timeRemain);
    enabled(_timeRemain > 0);
}

void UITextTimeCountdown::Update() {
    _timeRemain -= _unscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    if (_timeRemain <= 0) {
        _timeRemain = 0;
        enabled(false);
        UpdateTimeDisplay(_timeRemain);
        // Raised last, so a listener may call Construct to start a new countdown without its state
        // being overwritten here.
        eventTimeUp.Raise();
        return;
    }
    UpdateTimeDisplay(_timeRemain);
}

}  // namespace Game
