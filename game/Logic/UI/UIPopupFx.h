#pragma once

#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The appear sound and a buzz when the popup it sits on first opens, and a buzz when it has closed.
class UIPopupFx : public QorFramework::MonoCached {
public:
    UIPopupFx() { _receivesUpdates = false; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Popup_OnCloseEnd();
};

}  // namespace Game
