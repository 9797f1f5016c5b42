#pragma once

#include "framework/Runtime/Ultilities/UI/UITextBase.h"

namespace Game {

// The player's wisdom as a plain number. Read each time the text shows, so a screen that comes
// back after a won level shows the new score.
class PlayerWisdomText : public QorFramework::UITextBase {
public:
    PlayerWisdomText() { _receivesUpdates = false; }

protected:
    void OnEnable() override;
};

}  // namespace Game
