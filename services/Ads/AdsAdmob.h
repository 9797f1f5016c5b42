#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Sequence.h"
#include "services/Ads/AdsSdkTypes.h"
#include "services/Ads/IAdsSdk.h"
#include "services/Ads/IBannerView.h"
#include "services/Ads/IConsentSdk.h"
#include "services/Ads/IFullScreenAd.h"

namespace Game {

// The thin layer over the ad network and the consent service: consent, start-up, one loaded ad
// per full-screen format, the bounded reload, and close notifications a moment after the close.
// Main thread only; the networks' callbacks are handed over to it before they touch this state.
class AdsAdmob {
public:
    AdsAdmob() = delete;

    static constexpr float s_adsCloseCallbackDelay = 0.2f;

    // The back ends Init talks to; set before Init (the app picks them, tests script them).
    static void SetSdk(std::shared_ptr<IAdsSdk> ads, std::shared_ptr<IConsentSdk> consent);
    static IAdsSdk* ads();
    static IConsentSdk* consent();

    // Consent, then the ad network, then the first loads. Once per run.
    static void Init();
    // `fn` runs on the main thread once the consent question is over for this run (answered, not
    // needed, failed, or no ads at all), at once when it already is; Init asks it.
    static void WhenConsentSettled(std::function<void()> fn);
    // A consent form that would be shown waits from HoldConsentForm until ReleaseConsentForm (the
    // game holds it behind its loading screen); the rest of the start-up goes on meanwhile.
    static void HoldConsentForm();
    static void ReleaseConsentForm();

    static void ShowBanner(AdPosition position);
    static void HideBanner();
    // `onClosed` runs when the ad has closed, or at once when none can be shown.
    static void ShowInterstitial(std::function<void()> onClosed = nullptr);
    // `onRewarded(true)` when the showing recorded an impression; false at once when none is ready.
    static void ShowRewarded(std::function<void(bool)> onRewarded);
    static bool IsRewardedReady();
    static void ShowAppOpen();

private:
    struct State;
    static State& S();
    static void Reset();

    static void SettleConsent();
    static void LoadAds();
    static void InitializeSdk();
    static void LoadBanner();
    static void LoadInterstitial();
    static void LoadRewarded();
    static void LoadAppOpen();

    static void LoadFullScreen(AdFormat format);
    static void OnLoaded(AdFormat format, std::shared_ptr<IFullScreenAd> ad);
    static void OnLoadFailed(AdFormat format);
    static void OnClosed(AdFormat format);
    static void OnFailedToShow(AdFormat format);
};

}  // namespace Game
