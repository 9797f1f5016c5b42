#pragma once

#include "engine/core/Ptr.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/UIButtonOpenPopup.h"

namespace Game {

// Opens its popup, and once that popup is kept (deactiveOnClosed) and closed, shows the same one
// again instead of making another.
class ShowcaseOpenPopupButton final : public QorFramework::UIButtonOpenPopup {
public:
    ShowcaseOpenPopupButton() = default;

protected:
    void Button_OnClick() override;
    void HandleSpawnPopup(QorFramework::Popup* popup) override;

private:
    Engine::Ptr<QorFramework::Popup> _kept;
};

}  // namespace Game
