#pragma once

#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// Marks a popup's main button (next level, replay, claim, close, the consent form's Accept), on the button's own object:
// Enter or Space presses it while its popup is on top.
class LevelGUIKeyButton : public QorFramework::MonoCached {
public:
    LevelGUIKeyButton() { _receivesUpdates = false; }

    // Presses the button as a tap would, if a tap could reach it now; false otherwise.
    bool Press();
};

}  // namespace Game
