#pragma once

#include "framework/Runtime/Ultilities/UI/UITextBase.h"

namespace Game {

// "Level N" for the level the Play button starts, read each time the home screen shows.
class HomeLevelText : public QorFramework::UITextBase {
public:
    HomeLevelText() { _receivesUpdates = false; }

protected:
    void OnEnable() override;
};

}  // namespace Game
