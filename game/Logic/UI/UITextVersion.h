#pragma once

#include "framework/Runtime/Ultilities/UI/UITextBase.h"

namespace Game {

// "Version " and the application's version.
class UITextVersion : public QorFramework::UITextBase {
public:
    UITextVersion() { _receivesUpdates = false; }

protected:
    void Awake() override;
};

}  // namespace Game
