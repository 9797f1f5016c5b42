/*
 * A click requests an interstitial for the placement set on the button.
 */
#include "services/Ads/UIButtonAdsInterstitial.h"

#include "services/Ads/AdsHelper.h"

namespace Game {

void UIButtonAdsInterstitial::Button_OnClick() { AdsHelper::ShowInterstitial(_placement); }

}  // namespace Game
