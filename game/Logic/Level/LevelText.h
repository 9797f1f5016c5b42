#pragma once

#include "framework/Runtime/Ultilities/UI/UITextBase.h"

namespace Game {

// "Level N" for the level being played, written each time the text is shown.
class LevelText : public QorFramework::UITextBase {
public:
    LevelText() { _receivesUpdates = false; }

protected:
    void OnEnable() override;
};

}  // namespace Game
