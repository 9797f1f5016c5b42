/*
 * Serves the game's own creatives as an ad network. Load and the banner's LoadAd both go through
 * WithInventory, which reads the manifest from a local file or fetches it, and queues callers
 * while a fetch runs. Results are posted to the worker to be raised there, while screens and
 * banner objects are handled outside it. Showing a full-screen ad goes through OpenScreen, which
 * freezes the game with BeginCover; the screen's close undoes that with EndCover before the ad's
 * closed event is posted.
 */
#include "services/Ads/House/HouseAdsSdk.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "services/Ads/House/HouseAdBanner.h"
#include "services/Ads/House/HouseAdScreen.h"
#include "services/Factory/ServicesConfig.h"

namespace Game {

namespace {

// A manifest is a few kilobytes; anything far larger is not one.
constexpr size_t kManifestMaxBytes = size_t{256} << 10;
constexpr double kManifestTimeout = 10;

// Returns null when no template is registered under the name. The object outlives scene changes,
// so it has to be destroyed explicitly: banners do it in Clear, and a full-screen ad does it when
// it finishes.
Engine::GameObject* Spawn(const char* name) {
    const Engine::Prefab* prefab = Engine::PrefabRegistry::Find(name);
    if (!prefab) return nullptr;
    Engine::GameObject* go = Engine::Instantiate(*prefab);
    // A scene change under an ad must not take it away.
    if (go)
        if (Engine::Runtime* rt = Engine::Runtime::TryGet()) rt->DontDestroyOnLoad(go);
    return go;
}

}  // namespace

// ---- A loaded full-screen ad ---------------------------------------------------------------

class HouseAdsSdk::FullScreenAd : public IFullScreenAd, public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::weak_ptr<HouseAdsSdk> sdk, HouseUnit unit, HouseCreative creative)
        : _sdk(std::move(sdk)), _unit(std::move(unit)), _creative(std::move(creative)) {}

    AdFormat format() const override { return _unit.format; }
    bool CanShowAd() const override { return !_destroyed && !_shown; }
    void Show() override {
        std::shared_ptr<HouseAdsSdk> sdk = _sdk.lock();
        // A second Show, or one after Destroy or after the network is gone, raises no event at
        // all, not even a failure, so callers waiting for a close should ask CanShowAd first.
        if (!sdk || !CanShowAd()) return;
        // One showing per loaded ad, as on the mobile networks.
        _shown = true;
        std::weak_ptr<FullScreenAd> weak = weak_from_this();
        std::weak_ptr<HouseAdsSdk> weakSdk = _sdk;
        // The screen keeps this callback, so it refers to the ad and the network weakly and does
        // not prolong either. Once posted, the task owns the ad until the event has been raised.
        // If the game has dropped the ad by then, the event is lost.
        auto raise = [weak, weakSdk](void (FullScreenAd::*what)()) {
            std::shared_ptr<FullScreenAd> self = weak.lock();
            std::shared_ptr<HouseAdsSdk> s = weakSdk.lock();
            if (self && s) s->Post([self, what] { ((*self).*what)(); });
        };
        HouseAdScreen* screen = sdk->OpenScreen(
            _unit, _creative, [raise] { raise(&FullScreenAd::RaiseImpression); },
            [raise] { raise(&FullScreenAd::RaiseClosed); });
        // OpenScreen gives null before it covers the game, so nothing has to be undone here. The
        // ad is still spent, because _shown is already set.
        if (!screen) raise(&FullScreenAd::RaiseFailed);
    }
    void Destroy() override {
        // Silences the events but does not take down an open screen: the player still closes it,
        // and that close still ends the cover. The flag is atomic because the raising methods test
        // it on the worker.
        _destroyed = true;
        OnAdFullScreenContentClosed.Clear();
        OnAdFullScreenContentFailed.Clear();
        OnAdImpressionRecorded.Clear();
    }

private:
    void RaiseImpression() {
        if (!_destroyed) OnAdImpressionRecorded.Raise();
    }
    void RaiseClosed() {
        if (!_destroyed) OnAdFullScreenContentClosed.Raise();
    }
    void RaiseFailed() {
        if (!_destroyed) OnAdFullScreenContentFailed.Raise(AdError{4, "no full-screen ad template is registered"});
    }

    std::weak_ptr<HouseAdsSdk> _sdk;
    // The unit and creative are copies, so a loaded ad does not point into the inventory.
    HouseUnit _unit;
    HouseCreative _creative;
    std::atomic<bool> _destroyed{false};
    std::atomic<bool> _shown{false};
};

// ---- The banner ----------------------------------------------------------------------------

class HouseAdsSdk::BannerView : public IBannerView {
public:
    BannerView(std::weak_ptr<HouseAdsSdk> sdk, std::string unitId, AdSize size, AdPosition position)
        : _sdk(std::move(sdk)), _unitId(std::move(unitId)), _size(size), _position(position) {}
    // Destroy may have run already; each of its steps can be repeated without effect.
    ~BannerView() override { Destroy(); }

    void LoadAd(const AdRequest& request) override {
        std::shared_ptr<HouseAdsSdk> sdk = _sdk.lock();
        if (!sdk || _destroyed) return;
        auto it = request.extras.find("collapsible");
        // Only the value "bottom" makes the banner open tall. Another value, or no such extra,
        // gives the plain strip.
        bool collapsible = it != request.extras.end() && it->second == "bottom";
        std::shared_ptr<bool> alive = _alive;
        sdk->WithInventory([this, alive, collapsible](const HouseInventory* inventory, const std::string& problem) {
            // The inventory may arrive long after LoadAd returned, when the view is already gone.
            // The shared flag is tested before a member is touched.
            if (!*alive) return;
            std::string error = problem;
            const HouseCreative* creative = nullptr;
            if (inventory) {
                const HouseUnit* unit = inventory->Unit(_unitId);
                // Banners take the first creative of their format on each load; the rotation in
                // Load is for full-screen ads.
                std::vector<const HouseCreative*> creatives = inventory->For(AdFormat::Banner);
                if (!unit || unit->format != AdFormat::Banner)
                    error = "no banner unit '" + _unitId + "' in the inventory";
                else if (creatives.empty())
                    error = "no banner creative in the inventory";
                else
                    creative = creatives.front();
            }
            Engine::GameObject* go = creative ? Spawn(kBannerTemplate) : nullptr;
            HouseAdBanner* banner = go ? go->GetComponent<HouseAdBanner>() : nullptr;
            // Set only when a creative was found, so an inventory problem noted earlier is not
            // overwritten by the missing template.
            if (creative && !banner) error = "no banner template is registered";
            if (banner) {
                // The old banner goes only once its replacement exists, so a failed reload leaves
                // the current one on screen.
                Clear();
                _view = banner;
                banner->Construct(*creative, _size, collapsible, &HouseAdsSdk::OpenLink);
                banner->SetPosition(_position);
                // A Show or Hide made while the inventory was loading takes effect here. Without a
                // Show the banner stays hidden, since _visible starts false.
                go->SetActive(_visible);
            } else if (go) {
                Engine::Object::Destroy(go);
            }
            Raise(error);
        });
    }
    void Show() override {
        _visible = true;
        if (_view) _view->gameObject()->SetActive(true);
    }
    void Hide() override {
        _visible = false;
        if (_view) _view->gameObject()->SetActive(false);
    }
    void SetPosition(AdPosition position) override {
        _position = position;
        if (_view) _view->SetPosition(position);
    }
    void Destroy() override {
        _destroyed = true;
        *_alive = false;
        {
            // Waits for a raise in progress; after this block no new one gets past the check in
            // Raise. A handler must not call Destroy directly from the worker, because the mutex
            // is held there while handlers run and is not recursive. It should go through
            // RunOnMainThread.
            std::lock_guard lock(_life->mutex);
            _life->alive = false;
        }
        Clear();
        OnBannerAdLoaded.Clear();
        OnBannerAdLoadFailed.Clear();
    }

private:
    void Clear() {
        if (_view) Engine::Object::Destroy(_view->gameObject());
        _view = nullptr;
    }
    // An empty text means the banner loaded; anything else is the failure message.
    void Raise(const std::string& error) {
        std::shared_ptr<HouseAdsSdk> sdk = _sdk.lock();
        if (!sdk) return;
        // The view may be destroyed while the worker raises: Destroy waits for the raise.
        sdk->Post([this, life = _life, error] {
            std::lock_guard lock(life->mutex);
            if (!life->alive) return;
            if (error.empty())
                OnBannerAdLoaded.Raise();
            else
                OnBannerAdLoadFailed.Raise(AdError{2, error});
        });
    }

    std::weak_ptr<HouseAdsSdk> _sdk;
    std::string _unitId;
    AdSize _size;
    AdPosition _position;
    bool _visible = false;
    bool _destroyed = false;
    // Kept outside the view, so a task still queued when the view is freed can lock the mutex and
    // read the flag.
    struct Life {
        std::mutex mutex;
        bool alive = true;
    };
    // Main thread only.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Shared with the worker.
    std::shared_ptr<Life> _life = std::make_shared<Life>();
    Engine::Ptr<HouseAdBanner> _view;
};

// ---- The network ---------------------------------------------------------------------------

HouseAdsSdk::HouseAdsSdk(std::string remoteManifest) : _remoteManifest(std::move(remoteManifest)) {}

HouseAdsSdk::~HouseAdsSdk() {
    // If the network goes while an ad is open, the screen's close callback can no longer reach it,
    // so time, keys and music are given back here.
    if (_covered) EndCover();
}

Engine::Event<const std::string&>& HouseAdsSdk::eventOpenScreen() {
    // One event shared by all instances, because OpenLink is handed out as a plain function and
    // has no instance to ask.
    static Engine::Event<const std::string&> s_event;
    return s_event;
}

void HouseAdsSdk::Initialize(InitCallback done) {
    if (!done) return;
    _worker.Post([done = std::move(done)] { done({AdapterStatus{"HouseAds", true, "our own creatives"}}); });
}

void HouseAdsSdk::RunOnMainThread(std::function<void()> action) {
    QorFramework::MainThreadDispatcher::Enqueue(std::move(action));
}

std::unique_ptr<IBannerView> HouseAdsSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
    // The network must be owned by a shared_ptr. Otherwise weak_from_this is empty and the view's
    // LoadAd returns without raising anything.
    return std::make_unique<BannerView>(weak_from_this(), unitId, size, position);
}

AdSize HouseAdsSdk::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(float width) {
    // Anchored adaptive banners are about a sixth as tall as they are wide on a portrait phone,
    // within the heights the networks serve.
    float height = width / 6.75f;
    // A width of 1080 gives 160. A width of 600 would give about 89 and is raised to 100; 1500
    // would give about 222 and is lowered to 200.
    if (height < 100) height = 100;
    if (height > 200) height = 200;
    return AdSize{width, height};
}

void HouseAdsSdk::Load(AdFormat format, const std::string& unitId, const AdRequest&, LoadCallback done) {
    if (!done) return;
    std::weak_ptr<HouseAdsSdk> weak = weak_from_this();
    // Capturing this is sound because the callback runs either inside this call or from Answer on
    // a live network. The weak pointer is for the ad, which can outlast it.
    WithInventory([this, weak, format, unitId, done](const HouseInventory* inventory, const std::string& problem) {
        auto fail = [this, done](int code, std::string message) {
            // Failures are posted just as fills are, so the caller is answered the same way even
            // when the inventory is already at hand.
            Post([done, code, message] { done(nullptr, AdError{code, message}); });
        };
        if (!inventory) return fail(2, problem);
        const HouseUnit* unit = inventory->Unit(unitId);
        if (!unit || unit->format != format) return fail(1, "no unit '" + unitId + "' of this format in the inventory");
        std::vector<const HouseCreative*> creatives = inventory->For(format);
        if (creatives.empty()) return fail(3, "no fill: no creative runs in this format");
        // Each load takes the next creative, so the player does not see the same one every time.
        size_t& next = _next[static_cast<size_t>(format)];
        const HouseCreative& creative = *creatives[next % creatives.size()];
        // Each format has its own counter, which moves on a load, not on a show. With three
        // creatives, four loads take indexes 0, 1, 2 and 0.
        ++next;
        auto ad = std::make_shared<FullScreenAd>(weak, *unit, creative);
        Post([done, ad] { done(ad, std::nullopt); });
    });
}

void HouseAdsSdk::WithInventory(InventoryUse use) {
    // Once parsed, the inventory is kept and answers at once. Failures are not kept: the next call
    // reads the file or fetches the manifest again.
    if (_inventory) return use(&*_inventory, "");
    if (_remoteManifest.empty()) {
        std::string problem;
        std::string path = Engine::Resources::FullPath(kManifest);
        std::ifstream in(path, std::ios::binary);
        if (!in) return use(nullptr, std::string(kManifest) + ": missing");
        std::ostringstream text;
        text << in.rdbuf();
        _inventory = HouseInventory::Parse(text.str(), problem);
        if (!_inventory) {
            QOR_LOG_ERROR_T(HouseAdsSdk, std::string(kManifest) + ": " + problem);
            return use(nullptr, std::string(kManifest) + ": " + problem);
        }
        return use(&*_inventory, "");
    }
    // Queued before the check below, so calls made during a fetch share its answer instead of
    // starting another.
    _waiting.push_back(std::move(use));
    if (_fetching) return;
    _fetching = true;
    auto request = Engine::WebRequest::Get(_remoteManifest);
    request->allowInsecureHttp(ServicesConfig::allowInsecureHttp());
    request->SetRequestHeader("Accept", "application/json");
    request->timeout(kManifestTimeout);
    request->maxBodyBytes(kManifestMaxBytes);
    std::weak_ptr<HouseAdsSdk> weak = weak_from_this();
    // A response that comes after the network is gone is dropped, together with the calls that
    // waited for it.
    bool sent = request->Send([weak](const Engine::WebResponse& r) {
        if (auto self = weak.lock()) self->Answer(r.body, r.success, r.error);
    });
    // Without this answer _fetching would stay set, and this call and later ones would wait in the
    // queue for good.
    if (!sent) Answer("", false, "the request could not be sent");
}

void HouseAdsSdk::Answer(const std::string& body, bool ok, const std::string& error) {
    // Cleared before the waiting calls run, so one that asks again after a failure can start a new
    // fetch.
    _fetching = false;
    std::string problem;
    if (ok) {
        _inventory = HouseInventory::Parse(body, problem);
    } else {
        problem = error.empty() ? "unreachable" : error;
    }
    if (!_inventory) {
        problem = _remoteManifest + ": " + problem;
        QOR_LOG_WARNING_T(HouseAdsSdk, problem);
    }
    std::vector<InventoryUse> waiting;
    // Emptied before the loop: a callback that calls WithInventory may append to _waiting, which
    // would upset a loop over that list.
    waiting.swap(_waiting);
    for (InventoryUse& use : waiting) use(_inventory ? &*_inventory : nullptr, problem);
}

HouseAdScreen* HouseAdsSdk::OpenScreen(const HouseUnit& unit, const HouseCreative& creative,
                                       std::function<void()> onImpression, std::function<void()> onClosed) {
    Engine::GameObject* go = Spawn(kFullScreenTemplate);
    HouseAdScreen* screen = go ? go->GetComponent<HouseAdScreen>() : nullptr;
    if (!screen) {
        if (go) Engine::Object::Destroy(go);
        QOR_LOG_ERROR_T(HouseAdsSdk, std::string("no template '") + kFullScreenTemplate + "' with a HouseAdScreen");
        return nullptr;
    }
    // Begun only when the screen is known to exist, since the screen's close is what ends it.
    BeginCover();
    std::weak_ptr<HouseAdsSdk> weak = weak_from_this();
    HouseAdScreen::Setup setup;
    setup.creative = creative;
    setup.format = unit.format;
    setup.closeAfter = unit.closeAfter;
    setup.minimumView = unit.minimumView;
    setup.onImpression = std::move(onImpression);
    setup.onClosed = [weak, onClosed = std::move(onClosed)] {
        // The game is given back before the close is reported. A tapped game link follows later
        // still, so its screen opens in a running game.
        if (auto self = weak.lock()) self->EndCover();
        if (onClosed) onClosed();
    };
    setup.onLink = &HouseAdsSdk::OpenLink;
    screen->Construct(std::move(setup));
    return screen;
}

void HouseAdsSdk::OpenLink(const std::string& link) {
    if (HouseInventory::IsWebLink(link)) {
        Engine::Application::OpenURL(link);
    } else if (HouseInventory::IsGameLink(link)) {
        // Having no subscriber is only logged, and the event is raised anyway. A link that is
        // neither a web nor a game link is ignored without a message.
        if (eventOpenScreen().Count() == 0)
            QOR_LOG_WARNING_T(HouseAdsSdk, "no screen answers the ad link '" + link + "'");
        // Passes on the link from its sixth character, without the leading five.
        eventOpenScreen().Raise(link.substr(5));
    }
}

// The game stands still under a full-screen ad: no game time, no music, no keys (the backdrop
// takes the pointers).
void HouseAdsSdk::BeginCover() {
    // A second cover must not save again: it would store the zeros set below, and EndCover would
    // then leave the game frozen and silent.
    if (!_pause || _covered) return;
    _covered = true;
    Engine::Input::BlockKeys();
    _savedTimeScale = Engine::Time::timeScale();
    Engine::Time::timeScale(0);
    _savedMusic = QorFramework::AudioManager::volumeMusic().value();
    QorFramework::AudioManager::volumeMusic().value(0);
}

void HouseAdsSdk::EndCover() {
    // Tests _covered and not _pause, so switching the pause setting off during an ad still
    // restores the game. A repeated call does nothing.
    if (!_covered) return;
    _covered = false;
    Engine::Input::UnblockKeys();
    // Puts back the values saved at the start, so a time scale or music volume set by other code
    // during the ad is overwritten.
    Engine::Time::timeScale(_savedTimeScale);
    QorFramework::AudioManager::volumeMusic().value(_savedMusic);
}

}  // namespace Game
