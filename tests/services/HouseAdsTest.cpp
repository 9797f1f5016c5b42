/*
 * Runs the house ad network end to end: manifest text goes through HouseInventory::Parse, and the
 * SDK built on the result loads, shows and closes ads in a headless scene. The HouseAds fixture
 * registers small templates for the full screen, the banner and the consent form; a test then
 * calls UseHouse(), starts the ads, answers the form and steps time with Run() or Settle().
 * RemoteInventory puts a local HTTP server in place of the bundled manifest, so its tests also
 * wait in wall time for an answer from a socket.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AdsFixture.h"
#include "engine/core/Find.h"
#include "engine/core/PrefabRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "services/Ads/AdsHelper.h"
#include "services/Ads/House/HouseAdBanner.h"
#include "services/Ads/House/HouseAdScreen.h"
#include "services/Ads/House/HouseAdsSdk.h"
#include "services/Ads/House/HouseConsentSdk.h"
#include "services/Ads/House/HouseInventory.h"
#include "services/Ads/House/UIPopupConsent.h"
#include "services/Data/DataConsent.h"

namespace {

using namespace AdsTests;
using Game::AdsAdmob;
using Game::AdsHelper;
using Game::HouseAdBanner;
using Game::HouseAdScreen;
using Game::HouseInventory;

// Creative "one" names no formats and so runs in all of them, while "two" is limited to
// interstitial and banner. Several tests count on this and on the seconds given here: 3 before an
// interstitial may close and 5 before a rewarded ad pays.
constexpr const char* kManifest = R"({
  "units": [{"id": "b", "format": "banner"}, {"id": "i", "format": "interstitial", "closeAfter": 3},
            {"id": "r", "format": "rewarded", "minimumView": 5}, {"id": "a", "format": "appOpen", "closeAfter": 2}],
  "creatives": [{"id": "one", "title": "First", "line": "the first", "cta": "Go", "link": "game:tilesets"},
                {"id": "two", "title": "Second", "cta": "Read", "link": "https://example.com/x",
                 "formats": ["interstitial", "banner"]}]})";

// ---- The manifest --------------------------------------------------------------------------

struct ManifestCase {
    const char* name;
    const char* text;
    const char* problem;  // null: it parses
};

// GoogleTest finds this overload through the type's namespace and prints a failing parameter by
// its case name; without it the output would be the raw bytes of the three pointers.
void PrintTo(const ManifestCase& c, std::ostream* os) {
    *os << c.name;
}

class Manifest : public ::testing::TestWithParam<ManifestCase> {};

// A null `problem` asks for a successful parse and ends the test there. Otherwise the parse must
// return nothing and its message must contain the expected piece, so the wording around that piece
// may change freely.
TEST_P(Manifest, ParsesOrSaysWhatIsWrong) {
    const ManifestCase& c = GetParam();
    std::string problem;
    std::optional<HouseInventory> inventory = HouseInventory::Parse(std::string(c.text), problem);
    if (!c.problem) {
        ASSERT_TRUE(inventory) << problem;
        return;
    }
    EXPECT_FALSE(inventory);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Game, Manifest,
    ::testing::Values(
        ManifestCase{"Shipped", kManifest, nullptr},
        ManifestCase{"NotJson", "{\"units\": [", "not valid JSON"},
        ManifestCase{"NoLists", R"({"units": []})", "\"units\" and \"creatives\""},
        ManifestCase{"UnknownFormat", R"({"units": [{"id": "x", "format": "video"}], "creatives": []})",
                     "unknown format"},
        ManifestCase{"NegativeSeconds",
                     R"({"units": [{"id": "x", "format": "rewarded", "minimumView": -1}], "creatives": []})",
                     "minimumView"},
        ManifestCase{"NoTitle", R"({"units": [], "creatives": [{"id": "c", "cta": "Go"}]})", "\"title\" is missing"},
        // A manifest from outside names only web pages and our own screens.
        ManifestCase{"FileLink",
                     R"({"units": [], "creatives": [{"id": "c", "title": "t", "cta": "Go", "link": "file:///etc/passwd"}]})",
                     "http, https or game:"},
        ManifestCase{"ScriptLink",
                     R"({"units": [], "creatives": [{"id": "c", "title": "t", "cta": "Go", "link": "javascript:x"}]})",
                     "http, https or game:"}));

// Each case overwrites one key of a small creative that would otherwise parse, so a refusal can
// only come from that key's value. The lengths are built from the HouseInventory constants, so
// most cases follow along when a limit changes.
TEST(ManifestTexts, ACreativesTextsAreHeldToTheirBoxes) {
    auto repeat = [](const std::string& piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    struct Case {
        const char* name;
        const char* key;
        std::string value;
        bool parses;
    };
    const Case cases[] = {
        {"a title at the limit", "title", repeat("t", HouseInventory::kMaxTitleCharacters), true},
        {"accented letters count once", "title", repeat("\xc3\xa9", HouseInventory::kMaxTitleCharacters), true},
        {"a title one over", "title", repeat("t", HouseInventory::kMaxTitleCharacters + 1), false},
        {"a title of 240 KB", "title", repeat("Sweet ", 40000), false},
        {"a long line", "line", repeat("l", HouseInventory::kMaxLineCharacters + 1), false},
        {"a long call to action", "cta", repeat("c", HouseInventory::kMaxCallToActionCharacters + 1), false},
        {"a long id", "id", repeat("i", HouseInventory::kMaxIdCharacters + 1), false},
        {"a long image path", "image", repeat("p", HouseInventory::kMaxPathCharacters + 1), false},
        {"a long link", "link", "https://example.com/" + repeat("x", HouseInventory::kMaxLinkCharacters), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json creative = {{"id", "c"}, {"title", "t"}, {"cta", "Go"}};
        creative[c.key] = c.value;
        // The inner braces around `creative` make a JSON array with one element, which is the list
        // shape that "creatives" needs.
        const nlohmann::json manifest = {{"units", nlohmann::json::array()}, {"creatives", {creative}}};
        std::string problem;
        EXPECT_EQ(HouseInventory::Parse(manifest.dump(), problem).has_value(), c.parses) << problem;
        if (!c.parses) {
            EXPECT_NE(problem.find(std::string("\"") + c.key + "\" is longer than"), std::string::npos) << problem;
        }
    }
}

// Rewarded finds only "one"; interstitial finds both creatives. An id that is not in the manifest
// gives a null unit, so callers must check before reading its fields.
TEST(ManifestFormats, ACreativeRunsInTheFormatsItNamesOrInAll) {
    std::string problem;
    std::optional<HouseInventory> inventory = HouseInventory::Parse(std::string(kManifest), problem);
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->For(Game::AdFormat::Rewarded).size(), 1u);
    EXPECT_EQ(inventory->For(Game::AdFormat::Interstitial).size(), 2u);
    EXPECT_EQ(inventory->Unit("r")->minimumView, 5);
    EXPECT_EQ(inventory->Unit("nope"), nullptr);
}

// ---- The house network over minimal templates ----------------------------------------------

class HouseAds : public AdsFixture {
protected:
    // The manifest is written before any test can build the SDK that reads it. The templates hold
    // just the parts that the components are wired to here, so a component that starts to need
    // another child has to get it in these builders too.
    HouseAds() {
        Write("ads/inventory.json", kManifest);
        screenPrefab.name = Game::HouseAdsSdk::kFullScreenTemplate;
        screenPrefab.build = [] {
            auto go = Engine::GameObject::New("Screen", true);
            auto* screen = go->AddComponent<HouseAdScreen>();
            // Hands the child over to the parent and returns a plain pointer to it, which stays
            // good because moving the handle does not move the object.
            auto add = [&](const char* name) {
                auto child = Engine::GameObject::New(name, true);
                Engine::GameObject* raw = child.get();
                go->transform()->AddChild(std::move(child));
                return raw;
            };
            screen->title(add("Title")->AddComponent<Engine::Text>());
            screen->countdown(add("Countdown")->AddComponent<Engine::Text>());
            screen->closeButton(add("Close")->AddComponent<Engine::Button>());
            screen->callToAction(add("Cta")->AddComponent<Engine::Button>());
            return go;
        };
        RegisterTemplate(screenPrefab);
        bannerPrefab.name = Game::HouseAdsSdk::kBannerTemplate;
        // Nests the fold button in the strip and the strip in the banner. The components are wired
        // while the local handles still own their objects; after the two moves at the end `strip`
        // and `fold` must not be used.
        bannerPrefab.build = [] {
            auto go = Engine::GameObject::New("Banner", true);
            auto strip = Engine::GameObject::New("Strip", true);
            auto fold = Engine::GameObject::New("Fold", true);
            auto* banner = go->AddComponent<HouseAdBanner>();
            banner->strip(strip->rectTransform());
            banner->foldButton(fold->AddComponent<Engine::Button>());
            banner->title(strip->AddComponent<Engine::Text>());
            strip->transform()->AddChild(std::move(fold));
            go->transform()->AddChild(std::move(strip));
            return go;
        };
        RegisterTemplate(bannerPrefab);
        formPrefab.name = Game::HouseConsentSdk::kFormTemplate;
        formPrefab.build = [] {
            auto go = Engine::GameObject::New("Consent", true);
            go->AddComponent<Engine::CanvasGroup>();
            go->AddComponent<QorFramework::Popup>()->isLocked(true);
            go->AddComponent<Game::UIPopupConsent>();
            return go;
        };
        RegisterTemplate(formPrefab);
    }

    // Comes before Start() or AdsAdmob::Init() in each test, because those start whatever SDK pair
    // was set last. Calling it again makes a fresh pair, which is how a test plays a second run.
    void UseHouse(std::string remote = "") {
        house = std::make_shared<Game::HouseAdsSdk>(std::move(remote));
        houseConsent = std::make_shared<Game::HouseConsentSdk>();
        // Held by the waits too, so the fixture's teardown can still wait for them.
        workers = {[h = house] { h->WaitIdle(); }, [c = houseConsent] { c->WaitIdle(); }};
        AdsAdmob::SetSdk(house, houseConsent);
    }
    HouseAdScreen* Screen() { return Engine::FindObjectOfType<HouseAdScreen>(); }
    // The `true` makes the search include inactive objects: a loaded banner stays inactive until
    // it is shown, and a plain search would miss it.
    HouseAdBanner* Banner() { return Engine::FindObjectOfType<HouseAdBanner>(true); }
    Game::UIPopupConsent* Form() { return Engine::FindObjectOfType<Game::UIPopupConsent>(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with an unanswered form and its later checks fail as well.
    void Accept() {
        ASSERT_NE(Form(), nullptr);
        Form()->Answer(true);
        Settle();
    }

    // Templates live for the run: the registry still names them while the fixture tears down.
    static inline Engine::Prefab screenPrefab;
    static inline Engine::Prefab bannerPrefab;
    static inline Engine::Prefab formPrefab;
    std::shared_ptr<Game::HouseAdsSdk> house;
    std::shared_ptr<Game::HouseConsentSdk> houseConsent;
};

// The reward must not be ready while the form is still open, and must be once it is answered. The
// second half plays a new run in the same process, where the stored answer has to be enough.
TEST_F(HouseAds, TheFirstRunAsksOnceKeepsTheAnswerAndThenLoads) {
    UseHouse();
    Start();
    EXPECT_NE(Form(), nullptr);
    EXPECT_FALSE(AdsHelper::IsRewardReady());
    Accept();
    EXPECT_EQ(Game::DataConsent::decision().value(), Game::DataConsent::Accepted);
    EXPECT_TRUE(AdsHelper::IsRewardReady());
    ASSERT_NE(Banner(), nullptr);
    // A later run finds the answer stored and asks nothing.
    Game::DataConsent::Save();
    // Save() has to come before this reset, since the second start can only find an answer that
    // was stored.
    QorFramework::QorStatics::ResetAll();
    RegisterTemplate(formPrefab);
    RegisterTemplate(screenPrefab);
    UseHouse();
    Start();
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Game::DataConsent::decision().value(), Game::DataConsent::Accepted);
    EXPECT_TRUE(AdsHelper::IsRewardReady());
}

// Declining is a stored answer of its own, not a missing one, and the rewarded ad is ready all the
// same. The later Accept() also proves that the privacy form really opened again, as it asserts
// that a form exists.
TEST_F(HouseAds, DecliningStillServesOurOwnAdsAndThePrivacyFormChangesTheAnswer) {
    UseHouse();
    Start();
    ASSERT_NE(Form(), nullptr);
    Form()->Answer(false);
    Settle();
    EXPECT_EQ(Game::DataConsent::decision().value(), Game::DataConsent::Declined);
    EXPECT_TRUE(AdsHelper::IsRewardReady());
    Run(0.5);
    houseConsent->ShowPrivacyOptionsForm([](std::optional<Game::FormError>) {});
    Settle();
    Accept();
    EXPECT_EQ(Game::DataConsent::decision().value(), Game::DataConsent::Accepted);
}

// Calls Init() directly and settles one step at a time, up to 20 times, to catch the form at the
// first moment it can be found. Start() followed by a full Settle() could let it finish opening,
// and the early answer would go untested.
TEST_F(HouseAds, AnAnswerGivenWhileTheFormStillOpensClosesItOnceOpen) {
    UseHouse();
    AdsAdmob::Init();
    Game::UIPopupConsent* form = nullptr;
    for (int i = 0; i < 20 && !form; ++i) {
        Settle(1);
        form = Form();
    }
    ASSERT_NE(form, nullptr);
    form->Answer(true);
    Settle();
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Game::DataConsent::decision().value(), Game::DataConsent::Accepted);
    EXPECT_TRUE(AdsHelper::IsRewardReady());
}

// The fixture's constructor registered the form, so it is taken out again before the start. There
// is no Accept() here: the failed form must not hold back the loads, and the log must name the
// reason.
TEST_F(HouseAds, WithoutAFormTemplateTheFormErrorPathStillLoads) {
    Engine::PrefabRegistry::Unregister(formPrefab);
    UseHouse();
    Start();
    EXPECT_TRUE(DevLogged("no consent form template"));
    EXPECT_TRUE(AdsHelper::IsRewardReady());
}

// Follows one interstitial with a 3 second wait. The label rounds up: after 1.1 s there are 1.9 s
// left and it reads "2". At 3.1 s the close is offered. The countdown goes on while timeScale is
// 0, so it must not be moved to scaled time.
TEST_F(HouseAds, AnInterstitialPausesTheGameAndOffersItsCloseAfterTheCountdown) {
    UseHouse();
    Start();
    Accept();
    // Set by the test itself, so the last check shows that the ad gives back the volume it found.
    QorFramework::AudioManager::volumeMusic().value(0.8f);
    int closed = 0;
    AdsAdmob::ShowInterstitial([&] { ++closed; });
    HouseAdScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_EQ(QorFramework::AudioManager::volumeMusic().value(), 0);
    EXPECT_TRUE(Engine::Input::keysBlocked()) << "the back key would reach a popup under the ad";
    EXPECT_FALSE(screen->closeVisible());
    EXPECT_EQ(screen->countdownText(), "3");
    Run(1.1);
    EXPECT_EQ(screen->countdownText(), "2");
    screen->Close();  // not yet offered: nothing happens
    Run(2);
    // Shows that the early Close() was ignored, before the kept `screen` pointer is used again.
    ASSERT_TRUE(Screen());
    EXPECT_TRUE(screen->closeVisible());
    screen->Close();
    Run(0.5);
    EXPECT_EQ(Screen(), nullptr);
    // Exactly one call: the Close() during the countdown must not have counted as a closing.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_FALSE(Engine::Input::keysBlocked());
    EXPECT_FLOAT_EQ(QorFramework::AudioManager::volumeMusic().value(), 0.8f);
}

// Each key is tried on an ad of its own, first too early and then in time. The first press and the
// wait after it take 0.3 s, so the 3 s that follow bring the ad to 3.3 s, past its countdown of 3,
// before the second press.
TEST_F(HouseAds, TheKeysTheAdHoldsCloseItOnceItMayClose) {
    UseHouse();
    Start();
    Accept();
    for (Engine::KeyCode key : {Engine::KeyCode::Escape, Engine::KeyCode::PadEast, Engine::KeyCode::Return,
                                Engine::KeyCode::PadSouth}) {
        SCOPED_TRACE(static_cast<int>(key));
        int closed = 0;
        AdsAdmob::ShowInterstitial([&] { ++closed; });
        ASSERT_NE(Screen(), nullptr);
        // Time runs both between down and up and after up, so that the ad gets frames in which to
        // see the key held and then released.
        auto press = [&] {
            Engine::Input::InjectKeyDown(key);
            Run(0.05);
            Engine::Input::InjectKeyUp(key);
            Run(0.05);
        };
        press();
        Run(0.2);
        ASSERT_NE(Screen(), nullptr) << "not before the countdown ends";
        Run(3);
        press();
        Run(0.5);
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(Engine::Input::keysBlocked());
        // The next pass asserts a screen straight after showing, so a new interstitial has to be
        // ready by then.
        Run(0.5);
    }
}

// Unlike an interstitial, a rewarded ad can be closed from the start; leaving early only costs the
// reward. Closed at 2 s of the required 5 it reports false, and at 5.1 s it reports true.
TEST_F(HouseAds, ARewardedAdPaysOnlyAfterItsMinimumViewTime) {
    UseHouse();
    Start();
    Accept();
    std::vector<bool> rewards;
    AdsHelper::ShowRewarded([&](bool r) { rewards.push_back(r); });
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->closeVisible());
    EXPECT_EQ(Screen()->countdownText(), "Reward in 5 s");
    Run(2);
    Screen()->Close();
    Run(0.5);
    EXPECT_EQ(rewards, std::vector<bool>{false});

    // The first ad is used up, so a replacement has to load before the second showing.
    Settle();
    ASSERT_TRUE(AdsHelper::IsRewardReady());
    AdsHelper::ShowRewarded([&](bool r) { rewards.push_back(r); });
    Run(5.1);
    EXPECT_TRUE(Screen()->impressed());
    EXPECT_EQ(Screen()->countdownText(), "Reward earned");
    Screen()->Close();
    Run(0.5);
    // The whole list is compared, so a callback that ran twice for one ad would fail here. The
    // extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(rewards, (std::vector<bool>{false, true}));
}

// Two creatives fit an interstitial, so the third ad comes back to "First". Each pass waits 3.1 s
// because a Close() before the 3 second countdown ends would be ignored.
TEST_F(HouseAds, LoadsTakeTheCreativesInTurn) {
    UseHouse();
    Start();
    Accept();
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        AdsAdmob::ShowInterstitial();
        ASSERT_NE(Screen(), nullptr);
        Run(3.1);
        // Copied into a string now, since the text object goes away with the screen.
        titles.push_back(Screen()->gameObject()->transform()->Find("Title")->gameObject()->GetComponent<Engine::Text>()->text());
        Screen()->Close();
        Run(0.5);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"First", "Second", "First"}));
}

// The 20 s leave room for retries that come five and ten seconds apart, 15 s in all. With nothing
// loaded, ShowInterstitial() must call back before it returns, as no frame runs before the check;
// a game waiting for that call would otherwise stand still.
TEST_F(HouseAds, AUnitTheInventoryDoesNotKnowNeverFills) {
    Units(R"("_interstitial": "missing")");
    UseHouse();
    Start();
    Accept();
    Run(20);
    bool closed = false;
    AdsAdmob::ShowInterstitial([&] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Screen(), nullptr);
}

// Loading creates the banner but leaves it inactive until ShowBanner(). A collapsible one opens
// expanded, at the strip's height times kExpandedFactor, and Fold() brings it down to the strip
// alone.
TEST_F(HouseAds, TheBannerShowsHidesAndFoldsWhenCollapsible) {
    Units(R"("_banner": "b", "_bannerCollapsible": true)");
    UseHouse();
    Start();
    Accept();
    HouseAdBanner* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    AdsHelper::ShowBanner();
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_TRUE(banner->expanded());
    // Asks the SDK for the strip's height at a width of 1080, so the test holds no height of its
    // own.
    float strip = house->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(1080).height;
    EXPECT_FLOAT_EQ(banner->height(), strip * HouseAdBanner::kExpandedFactor);
    banner->Fold();
    EXPECT_FLOAT_EQ(banner->height(), strip);
    AdsHelper::HideBanner();
    EXPECT_FALSE(banner->gameObject()->activeSelf());
}

// ---- A remote inventory --------------------------------------------------------------------

class RemoteInventory : public HouseAds {
protected:
    // Runs after the HouseAds constructor, so the "{}" written at the end replaces the full
    // manifest written there. A load that fell back to the bundled file would then find no units.
    RemoteInventory() {
        server.Get("/inventory.json", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(body, "application/json");
        });
        // Closes a connection after one answer, so a later fetch has to connect anew and no idle
        // connection outlives its request.
        server.set_keep_alive_max_count(1);
        // The system picks a free port, which Url() needs, so binding happens here on the test's
        // thread and only the listening moves to the server thread.
        port = server.bind_to_any_port("127.0.0.1");
        serverThread = std::thread([this] { server.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The bundled inventory must not be what answers.
        Write("ads/inventory.json", "{}");
    }
    // The thread has to be joined before the members go: destroying a std::thread that is still
    // joinable ends the process. stop() comes first because it is what makes the listening call
    // return.
    ~RemoteInventory() override {
        server.stop();
        if (serverThread.joinable()) serverThread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/inventory.json"; }
    // Frames until `done`, for at most ten seconds of wall time (the answer comes over a socket).
    bool SettleUntil(const std::function<bool()>& done) {
        // Measured on the steady clock, since game time moves only when frames are stepped and
        // says nothing about how long a socket has taken.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Settle(1);
        }
        return true;
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Counted on the server's thread and read by the test, hence atomic. `body` has no such
    // protection, so a test changes it before the SDK can send its first request.
    std::atomic<int> hits{0};
    std::string body = kManifest;
};

// Loads for two units, and the reload after the interstitial closes, must all be served from a
// single fetch.
TEST_F(RemoteInventory, IsFetchedOnceAndServesEveryFormat) {
    Units(R"("_interstitial": "i", "_rewarded": "r")");
    UseHouse(Url());
    Start();
    Accept();
    ASSERT_TRUE(SettleUntil([] { return AdsHelper::IsRewardReady(); }));
    AdsAdmob::ShowInterstitial();
    ASSERT_NE(Screen(), nullptr);
    Run(3.1);
    Screen()->Close();
    Run(0.5);
    ASSERT_TRUE(SettleUntil([] { return AdsHelper::IsRewardReady(); }));
    EXPECT_EQ(hits.load(), 1);
}

// A manifest that does not parse is not kept, so each retry asks the server again. That makes
// `hits` a count of the load attempts.
TEST_F(RemoteInventory, AMalformedManifestFailsTheLoadsWhichRetryAndThenGiveUp) {
    body = R"({"units": "nope"})";
    Units(R"("_rewarded": "r")");
    UseHouse(Url());
    Start();
    Accept();
    // Three loads, each its own fetch, five and ten seconds apart.
    ASSERT_TRUE(SettleUntil([this] { return hits.load() >= 3; }));
    // Twice the 15 s that the two retry delays add up to, so a fourth attempt would show in the
    // count.
    Run(30);
    EXPECT_EQ(hits.load(), 3);
    EXPECT_FALSE(AdsHelper::IsRewardReady());
    EXPECT_TRUE(DevLogged("\"units\" and \"creatives\""));
}

// Port 1 on the local machine stands for an address where nobody answers; the fixture's own server
// is not asked.
TEST_F(RemoteInventory, AnUnreachableAddressIsALoadFailure) {
    Units(R"("_rewarded": "r")");
    UseHouse("http://127.0.0.1:1/inventory.json");
    Start();
    Accept();
    Run(1);
    EXPECT_FALSE(AdsHelper::IsRewardReady());
    // Left empty until the callback runs, so the comparison with false fails if ShowRewarded()
    // never reports at all.
    std::optional<bool> reward;
    AdsHelper::ShowRewarded([&](bool r) { reward = r; });
    EXPECT_EQ(reward, false);
}

}  // namespace
