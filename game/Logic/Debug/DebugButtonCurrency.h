#pragma once

#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace Game {

// Development builds: a click adds coins.
class DebugButtonCurrency : public QorFramework::UIButtonBase {
public:
    DebugButtonCurrency() { _receivesUpdates = false; }

    void amount(int value) { _amount = value; }

protected:
    void Button_OnClick() override;

private:
    int _amount = 0;
};

}  // namespace Game
