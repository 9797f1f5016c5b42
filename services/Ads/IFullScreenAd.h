#pragma once

#include "services/Ads/AdsSdkTypes.h"

namespace Game {

// A loaded interstitial, rewarded or app-open ad of the ad network. CanShowAd, Show and Destroy
// are called on the main thread; the events may be raised on any thread.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;

    virtual AdFormat format() const = 0;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    // After Destroy the ad raises nothing more and cannot be shown.
    virtual void Destroy() = 0;

    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<const AdError&> OnAdFullScreenContentFailed;
    // Rewarded ads only: the showing counted as watched.
    AdEvent<> OnAdImpressionRecorded;
};

}  // namespace Game
