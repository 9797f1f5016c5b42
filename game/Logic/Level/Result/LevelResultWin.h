#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace Game {

// The win popup: names the level just won and sends the player on to the next one.
class LevelResultWin : public QorFramework::MonoCached {
public:
    LevelResultWin() { _receivesUpdates = false; }

    // Authored.
    void btnContinue(Engine::Button* value) { _btnContinue = value; }
    void txtTitle(Engine::Text* value) { _txtTitle = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Popup_OnOpenEnd();
    void BtnContinue_OnClick();

    Engine::Ptr<Engine::Button> _btnContinue;
    Engine::Ptr<Engine::Text> _txtTitle;
    Engine::Ptr<QorFramework::Popup> _popup;
    std::shared_ptr<Engine::Sequence> _coming;
    // The level starts once per popup, however many presses reach the button.
    bool _isPressed = false;
};

}  // namespace Game
