#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/Ads/Backend/AdsWorker.h"
#include "services/Ads/House/HouseInventory.h"
#include "services/Ads/IAdsSdk.h"

namespace Game {

class HouseAdScreen;
struct HouseCreative;
struct HouseUnit;

// The desktop ad network: our own cross-promotion ads from a manifest bundled under assets/ads/
// or fetched from the operators' address (cached for the run once it parses). Drawn above
// everything by templates that content registers by name. Answers on its own thread like the
// mobile networks; what it draws lives on the main thread.
class HouseAdsSdk : public IAdsSdk, public std::enable_shared_from_this<HouseAdsSdk> {
public:
    static constexpr const char* kFullScreenTemplate = "HouseAdFullScreen";
    static constexpr const char* kBannerTemplate = "HouseAdBanner";
    static constexpr const char* kManifest = "ads/inventory.json";

    // `remoteManifest`: an http(s) address of a manifest; empty, the bundled one is used.
    explicit HouseAdsSdk(std::string remoteManifest = "");
    ~HouseAdsSdk() override;

    // A creative's "game:<screen>" link was clicked; the screen's name comes without "game:".
    static Engine::Event<const std::string&>& eventOpenScreen();

    // Blocks until every answer asked for so far has been given.
    void WaitIdle() { _worker.WaitIdle(); }
    const std::string& remoteManifest() const { return _remoteManifest; }

    void SetPauseGameWhileFullScreen(bool pause) override { _pause = pause; }
    void Initialize(InitCallback done) override;
    void RunOnMainThread(std::function<void()> action) override;
    std::unique_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                  AdPosition position) override;
    AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(float width) override;
    float FullWidth() override { return 1080; }
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
              LoadCallback done) override;

    // Main thread; the house ad and banner call these.
    using InventoryUse = std::function<void(const HouseInventory*, const std::string& problem)>;
    void WithInventory(InventoryUse use);
    void Post(std::function<void()> task) { _worker.Post(std::move(task)); }
    // Covers the game: false when the full-screen template is missing.
    HouseAdScreen* OpenScreen(const HouseUnit& unit, const HouseCreative& creative,
                              std::function<void()> onImpression, std::function<void()> onClosed);
    static void OpenLink(const std::string& link);

private:
    class FullScreenAd;
    class BannerView;

    void Answer(const std::string& body, bool ok, const std::string& error);
    void BeginCover();
    void EndCover();

    std::string _remoteManifest;
    bool _pause = false;
    bool _covered = false;
    float _savedTimeScale = 1;
    float _savedMusic = 1;
    std::optional<HouseInventory> _inventory;
    bool _fetching = false;
    std::vector<InventoryUse> _waiting;
    std::vector<size_t> _next = std::vector<size_t>(4, 0);
    AdsWorker _worker;
};

}  // namespace Game
