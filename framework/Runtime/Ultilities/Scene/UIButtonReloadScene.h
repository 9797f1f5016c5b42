#pragma once

#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace QorFramework {

// A button that starts a transition to the active scene again.
class UIButtonReloadScene : public UIButtonBase {
public:
    UIButtonReloadScene() { _receivesUpdates = false; }

protected:
    void Button_OnClick() override;
};

}  // namespace QorFramework
