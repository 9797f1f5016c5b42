#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class BoosterButton;
class LevelGUI;

// Keyboard play on the desktop, through the same buttons a tap uses: U, M and S press the Undo,
// Match and Shuffle buttons, Escape is the back key (the top popup closes itself; with none open
// the level screen's back button is pressed), Enter or Space presses the top popup's main button.
class LevelGUIKeys : public QorFramework::MonoCached {
public:
    LevelGUIKeys() = default;

    // Authored.
    void levelGUI(LevelGUI* value) { _levelGUI = value; }
    std::vector<Engine::Ptr<BoosterButton>>& boosterButtons() { return _boosterButtons; }

protected:
    void Update() override;

private:
    void PressBooster(int type);
    void PressBack();
    void PressPopupMainButton();

    Engine::Ptr<LevelGUI> _levelGUI;
    std::vector<Engine::Ptr<BoosterButton>> _boosterButtons;
};

}  // namespace Game
