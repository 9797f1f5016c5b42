#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace Game {

// The lose popup: its replay button builds the same level again.
class LevelResultLose : public QorFramework::MonoCached {
public:
    LevelResultLose() { _receivesUpdates = false; }

    // Authored.
    void btnReplay(Engine::Button* value) { _btnReplay = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BtnReplay_OnClick();

    Engine::Ptr<Engine::Button> _btnReplay;
    Engine::Ptr<QorFramework::Popup> _popup;
    // The level starts once per popup, however many presses reach the button.
    bool _isPressed = false;
};

}  // namespace Game
