#pragma once

#include "engine/core/Event.h"
#include "framework/Runtime/Ultilities/UI/UITextBase.h"

namespace Game {

// A text that counts a time down to zero, on real time unless told otherwise, and then stops
// and raises eventTimeUp once. Kinds choose how the time reads.
class UITextTimeCountdown : public QorFramework::UITextBase {
public:
    UITextTimeCountdown() = default;

    bool unscaledTime() const { return _unscaledTime; }
    void unscaledTime(bool value) { _unscaledTime = value; }
    float timeRemain() const { return _timeRemain; }

    // Shows `timeRemain` and runs only while it is above zero.
    void Construct(float timeRemain);
    void SetEnabled(bool isEnabled) { enabled(isEnabled); }

    Engine::Event<> eventTimeUp;

protected:
    void Update() override;

    virtual void UpdateTimeDisplay(float /*timeToDisplay*/) {}

private:
    bool _unscaledTime = true;
    float _timeRemain = 0;
};

}  // namespace Game
