#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace Game {

// The question before leaving a level, on its popup: its leave button closes it and the pause
// menu it was asked from, and leaves the level (EventLevelExit); the board and the boosters spent
// on it are gone. Closing it otherwise goes back to where it was asked from.
class LevelLeave : public QorFramework::MonoCached {
public:
    LevelLeave() { _receivesUpdates = false; }

    // Authored.
    void btnLeave(Engine::Button* value) { _btnLeave = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BtnLeave_OnClick();

    Engine::Ptr<Engine::Button> _btnLeave;
    Engine::Ptr<QorFramework::Popup> _popup;
    // The level is left once per question, however many presses reach the button.
    bool _isPressed = false;
};

}  // namespace Game
