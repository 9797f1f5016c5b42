/*
 * Each click asks AdsHelper for an interstitial with this button's placement.
 */
#include "game/Logic/Ads/UIButtonAdsInterstitial.h"

#include "game/Logic/Ads/AdsHelper.h"

namespace Game {

void UIButtonAdsInterstitial::Button_OnClick() { AdsHelper::ShowInterstitial(_placement); }

}  // namespace Game
