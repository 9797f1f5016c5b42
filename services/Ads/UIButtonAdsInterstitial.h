#pragma once

#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"
#include "services/Ads/AdsPlacement.h"

namespace Game {

// A button that asks for a paced interstitial.
class UIButtonAdsInterstitial : public QorFramework::UIButtonBase {
public:
    AdsPlacement placement() const { return _placement; }
    void placement(AdsPlacement value) { _placement = value; }

protected:
    void Button_OnClick() override;

private:
    AdsPlacement _placement = AdsPlacement::Unset;
};

}  // namespace Game
