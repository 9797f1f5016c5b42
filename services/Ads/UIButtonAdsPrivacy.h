#pragma once

#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace Game {

// The settings' "Privacy" button: the consent form again, to change the ad decision.
class UIButtonAdsPrivacy : public QorFramework::UIButtonBase {
protected:
    void Button_OnClick() override;
};

}  // namespace Game
