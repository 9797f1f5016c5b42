#pragma once

#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace Game {

// The first popup's "Claim": sends the coin collect effect from the button to the coin counter
// and closes the popup.
class ShowcaseClaimButton final : public QorFramework::UIButtonBase {
public:
    ShowcaseClaimButton() { _receivesUpdates = false; }

    static constexpr int kReward = 50;

protected:
    void Button_OnClick() override;
};

}  // namespace Game
