#pragma once

#include "services/Ads/AdsSdkTypes.h"

namespace Game {

// The one banner strip of the ad network. Operations on the main thread; events on any thread.
class IBannerView {
public:
    virtual ~IBannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    virtual void Destroy() = 0;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<const AdError&> OnBannerAdLoadFailed;
};

}  // namespace Game
