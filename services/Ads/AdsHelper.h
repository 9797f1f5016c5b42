#pragma once

#include <functional>

#include "services/Ads/AdsPlacement.h"

namespace Game {

// The game's ad policy and the only ad entry points the game uses: pacing of interstitials and
// app-open ads, the stored skip flags, the ad break, and the message when no rewarded ad is ready.
class AdsHelper {
public:
    AdsHelper() = delete;

    static constexpr const char* s_noAdsMessage =
        "No ads available at the moment, please check your internet connection!";

    // Consent, then the network; once, at start-up.
    static void Init();
    // Runs `fn` once the consent question of this run is over (see AdsAdmob::WhenConsentSettled).
    static void WhenConsentSettled(std::function<void()> fn);
    static void HoldConsentForm();
    static void ReleaseConsentForm();
    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial(AdsPlacement placement = AdsPlacement::Unset);
    // A short break popup first, then the interstitial.
    static void ShowInterstitialBreak(AdsPlacement placement = AdsPlacement::Unset);
    static void ShowAppOpen();
    // `onReward(true)` once a rewarded ad was watched; false when it was not, or none was ready.
    static void ShowRewarded(std::function<void(bool)> onReward, AdsPlacement placement = AdsPlacement::Unset);
    static bool IsRewardReady();

    // Unscaled seconds since start-up of the last interstitial request.
    static float timeLastShowInter();

private:
    static bool CheckIfInterOKToShow();
    static void Reset();

    static inline float _timeLastShowInter = 0;
};

}  // namespace Game
