#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/Ads/AdsSdkTypes.h"
#include "services/Ads/IBannerView.h"
#include "services/Ads/IFullScreenAd.h"

namespace Game {

// What the game needs of an ad network. Calls come from the main thread; the network answers
// (initialisation, loads, the ads' events) on threads of its own, like the mobile SDKs do.
class IAdsSdk {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    // Either an ad or an error.
    using LoadCallback = std::function<void(std::shared_ptr<IFullScreenAd>, std::optional<AdError>)>;

    virtual ~IAdsSdk() = default;

    // Whether the game is paused (time scale and music) while a full-screen ad covers it.
    virtual void SetPauseGameWhileFullScreen(bool pause) = 0;
    virtual void Initialize(InitCallback done) = 0;
    // Runs `action` on the main thread during the next frame. Safe from any thread.
    virtual void RunOnMainThread(std::function<void()> action) = 0;

    virtual std::unique_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                          AdPosition position) = 0;
    // The anchored adaptive banner for the current orientation at the given width.
    virtual AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(float width) = 0;
    // The full screen width in the units AdSize uses.
    virtual float FullWidth() = 0;

    // Interstitial, rewarded or app-open; `done` runs once, on any thread.
    virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                      LoadCallback done) = 0;
};

}  // namespace Game
