/*
 * Renders full-screen ads over the running game and checks them by reading pixels from saved
 * frames, then tries their buttons and the back key. The fixture installs the house ads, starts
 * them and accepts the consent form before a test body runs, so a test can ask for an ad at once.
 * The look tests go through the game's own show calls, while the button tests open a screen
 * directly with a creative whose link they choose. The inventory test needs no fixture and checks
 * the links of the shipped creatives.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "PlayFixture.h"
#include "content/Ads/AdsBackEnd.h"
#include "e2e/E2eSupport.h"
#include "engine/core/Find.h"
#include "engine/render/RenderDevice.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "services/Ads/AdsAdmob.h"
#include "services/Ads/AdsHelper.h"
#include "services/Ads/House/HouseAdScreen.h"
#include "services/Ads/House/HouseAdsSdk.h"
#include "services/Ads/House/HouseConsentSdk.h"
#include "services/Ads/House/UIPopupConsent.h"
#include "services/Ads/House/HouseInventory.h"
#include "content/Ads/AdsLinks.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Logic/TilesetSelection/TilesetSelection.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"

namespace {

using namespace PlayTest;

// The two colours the pixel checks look for: the backdrop shows that an ad fills the frame, the
// card that a panel stands in the middle.
constexpr Engine::Color kAdBackdrop{0.11f, 0.13f, 0.22f, 1};
constexpr Engine::Color kCard{1, 1, 1, 1};

// The full-screen house ads drawn over the shipped game in a 540 x 960 window, checked at points
// of the frame (half the reference canvas).
class AdsLook : public PlayFixture {
protected:
    AdsLook() : PlayFixture({540, 960}) {
        Game::AdsBackEnd::Install("house");
        // The static casts hold only because "house" was installed just above; another back end
        // would need other types here.
        house = static_cast<Game::HouseAdsSdk*>(Game::AdsAdmob::ads());
        consent = static_cast<Game::HouseConsentSdk*>(Game::AdsAdmob::consent());
        Game::AdsAdmob::Init();
        Game::UIPopupConsent* form = nullptr;
        // The form is polled for at most 120 frames, so a form that never comes ends in a failed
        // expectation and not in an endless loop.
        for (int i = 0; i < 120 && !form; ++i) {
            Settle(1);
            form = Engine::FindObjectOfType<Game::UIPopupConsent>();
        }
        EXPECT_NE(form, nullptr) << "no consent form on a first run";
        if (form) form->Answer(true);
        // The form's close, then the loads.
        Settle(40);
        EXPECT_EQ(Engine::FindObjectOfType<Game::UIPopupConsent>(), nullptr);
    }
    // The waits come before the base fixture goes, so the ads' threads have caught up while the
    // engine is still there.
    ~AdsLook() override {
        house->WaitIdle();
        consent->WaitIdle();
    }
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Waiting before each step lets finished background work be picked up by a known
            // frame, which keeps the frame counts in the tests repeatable.
            house->WaitIdle();
            consent->WaitIdle();
            Step();
        }
    }
    bool Is(const std::string& shot, int x, int y, Engine::Color want) {
        // A pixel that cannot be read counts as no match; otherwise the colour may differ from the
        // wanted one by the 0.05 tolerance.
        std::optional<Engine::Color> got = E2e::PixelAt(shot, x, y);
        return got && E2e::Near(*got, want, 0.05f);
    }
    Game::HouseAdScreen* Screen() { return Engine::FindObjectOfType<Game::HouseAdScreen>(); }
    // Saves the frame, and keeps a copy where TRIO_E2E_KEEP_SHOTS points.
    std::string Shot(const std::string& name) {
        std::string file = dataDir() + "/" + name + ".png";
        EXPECT_TRUE(host->device()->SavePNG(file));
        if (const char* keep = std::getenv("TRIO_E2E_KEEP_SHOTS")) {
            // The error code overloads do not throw on a file system error, and the code is not
            // looked at, so a failed extra copy never fails a test.
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return file;
    }

    Game::HouseAdsSdk* house = nullptr;
    Game::HouseConsentSdk* consent = nullptr;
};

TEST_F(AdsLook, AnInterstitialCoversTheGameAndOffersItsCloseOnceItsCountdownHasRun) {
    Game::AdsAdmob::ShowInterstitial();
    Settle(2);
    ASSERT_NE(Screen(), nullptr);
    std::string counting = Shot("ads_interstitial");
    // Backdrop in the corners, the card in the middle, the close button's place still backdrop.
    EXPECT_TRUE(Is(counting, 5, 955, kAdBackdrop));
    EXPECT_TRUE(Is(counting, 270, 700, kCard));
    EXPECT_TRUE(Is(counting, 475, 45, kAdBackdrop));
    // With the 2 frames above, the ad has been up for about 187 frames, past the end of its
    // countdown.
    Settle(185);
    std::string closable = Shot("ads_interstitial_closable");
    // The same point was backdrop while the countdown ran, so a different colour there now means
    // the button has appeared.
    EXPECT_FALSE(Is(closable, 475, 45, kAdBackdrop)) << "the close button shows";
    Screen()->Close();
    Settle(30);
    EXPECT_FALSE(Is(Shot("ads_after_interstitial"), 5, 955, kAdBackdrop));
}

TEST_F(AdsLook, TheBreakPopupAnnouncesTheInterstitial) {
    // Both times are set to zero so that pacing does not hold back an ad asked for this early in
    // the run.
    Game::QorFirebaseRemoteConfig::instance()->adsInterTimeStart = 0;
    Game::QorFirebaseRemoteConfig::instance()->adsInterTimeBetween = 0;
    Game::AdsHelper::ShowInterstitialBreak();
    Settle(20);
    // After 20 frames only the announcement is up: its card is in the middle, but the corner is
    // not yet backdrop. The ad itself follows within the next 120 frames.
    EXPECT_EQ(Screen(), nullptr);
    std::string announced = Shot("ads_break");
    EXPECT_TRUE(Is(announced, 270, 480, kCard));
    EXPECT_FALSE(Is(announced, 5, 955, kAdBackdrop));
    Settle(120);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Is(Shot("ads_after_break"), 5, 955, kAdBackdrop));
}

TEST_F(AdsLook, AnAppOpenAdLooksLikeAnInterstitialWithAShorterWait) {
    Game::AdsAdmob::ShowAppOpen();
    Settle(2);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Is(Shot("ads_app_open"), 5, 955, kAdBackdrop));
    // The close is due after 125 more frames here, where the interstitial test waits 185.
    Settle(125);
    EXPECT_TRUE(Screen()->closeVisible());
}

// A full-screen ad of our own creative, opened as the network opens one, over the level.
class AdsButtons : public AdsLook {
protected:
    Game::HouseAdScreen* Open(const std::string& link, Game::AdFormat format = Game::AdFormat::Interstitial) {
        Game::HouseUnit unit{"unit", format, 3, 5};
        Game::HouseCreative creative{"c", "Title", "Line", "Go", "ads/sweets", link, {}};
        // Counted outside the fixture: an ad still up at the end closes as the engine goes, when
        // the fixture is already half gone.
        closes = std::make_shared<int>(0);
        // The lambda owns a copy of the shared pointer, so the count it raises lives as long as
        // the callback. Each Open starts a new count, so closed() tells of the latest ad alone.
        Game::HouseAdScreen* screen = house->OpenScreen(unit, creative, nullptr, [count = closes] { ++*count; });
        Settle(2);
        return screen;
    }
    template <class T>
    T* Child(Engine::Component* root, const std::string& name) {
        for (T* t : root->gameObject()->GetComponentsInChildren<T>(true))
            if (t->gameObject()->name() == name) return t;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    void TapOn(Engine::Component* ui) {
        ASSERT_NE(ui, nullptr);
        Engine::Vector3 corners[4];
        static_cast<Engine::RectTransform*>(ui->transform())->GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 40) and
        // (200, 80) give a tap at (150, 60).
        const Engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Down(0, at);
        Up(0, at);
    }
    static Game::TilesetSelection* TileSets() { return Engine::FindObjectOfType<Game::TilesetSelection>(); }

    int closed() const { return *closes; }

    std::shared_ptr<int> closes = std::make_shared<int>(0);
};

TEST_F(AdsButtons, EscapeClosesTheAdOnceItsCloseShowsAndNothingUnderItHearsIt) {
    int homeStarts = 0;
    QorFramework::StaticBus<Game::EventHomeStart>::Subscribe(this, [&](const Game::EventHomeStart&) { ++homeStarts; });
    // A Ptr tests false once its object is destroyed, which is how the checks below see that the
    // ad has gone; a raw pointer could not tell them.
    Ptr<Game::HouseAdScreen> screen(Open(""));
    ASSERT_TRUE(screen);
    Engine::GameObject* pill = Child<Engine::Image>(screen.get(), "Countdown")->gameObject();
    EXPECT_TRUE(pill->activeSelf());
    Key(KeyCode::Escape);
    Settle(3);
    ASSERT_TRUE(screen) << "the back key skipped the countdown";
    Settle(180);
    ASSERT_TRUE(screen->closeVisible());
    EXPECT_FALSE(pill->activeSelf()) << "an empty pill stays once the countdown is over";
    Key(KeyCode::Escape);
    Settle(2);
    EXPECT_FALSE(screen);
    EXPECT_EQ(closed(), 1);
    // The extra frames leave time for a home start set off by the same key press to show up in the
    // count.
    Settle(40);
    EXPECT_EQ(homeStarts, 0) << "the level's back button heard the key too";
    EXPECT_EQ(Top(), nullptr);
}

TEST_F(AdsButtons, AGameLinkOpensItsScreenOnceTheAdHasClosedAndTheCountdownHolds) {
    enum class Tapped { DuringTheCountdown, AfterIt };
    for (Tapped when : {Tapped::DuringTheCountdown, Tapped::AfterIt}) {
        SCOPED_TRACE(when == Tapped::DuringTheCountdown ? "during the countdown" : "after it");
        Ptr<Game::HouseAdScreen> screen(Open("game:tilesets"));
        ASSERT_TRUE(screen);
        if (when == Tapped::AfterIt) Settle(185);
        TapOn(Child<Engine::Button>(screen.get(), "CallToAction"));
        // A tap on the call to action during the countdown neither closes the ad nor opens the
        // screen at once, yet the link is still followed when Close is tapped later. After the
        // countdown, the same tap closes the ad by itself.
        if (when == Tapped::DuringTheCountdown) {
            Settle(10);
            ASSERT_TRUE(screen) << "a tap skipped the countdown";
            EXPECT_EQ(TileSets(), nullptr) << "the screen opened under the ad";
            Settle(180);
            ASSERT_TRUE(screen->closeVisible());
            TapOn(Child<Engine::Button>(screen.get(), "Close"));
        }
        Settle(2);
        EXPECT_FALSE(screen);
        // One close is expected in both rounds, because Open gave this round its own counter.
        EXPECT_EQ(closed(), 1);
        Settle(30);
        ASSERT_NE(TileSets(), nullptr) << "the link opened nothing";
        // The opened screen is closed again so that the next round starts without it; left open,
        // it would break the check that nothing opens under the ad.
        Top()->CloseForced();
        Settle(30);
    }
}

TEST_F(AdsButtons, AWebLinkOpensTheBrowserAndTheAdStays) {
    Ptr<Game::HouseAdScreen> screen(Open("https://triotiles.test/news"));
    TapOn(Child<Engine::Button>(screen.get(), "CallToAction"));
    // Unlike a game link, a web link leaves the ad up, and the request to the browser is looked
    // for in the log.
    Settle(5);
    EXPECT_TRUE(screen);
    EXPECT_TRUE(Logged("https://triotiles.test/news")) << "the browser was not asked";
}

TEST(AdsInventory, EveryShippedCreativeLeadsToAScreenOfTheGameOrNowhere) {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/ads/inventory.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    std::optional<Game::HouseInventory> inventory = Game::HouseInventory::Parse(text.str(), problem);
    ASSERT_TRUE(inventory) << problem;
    ASSERT_FALSE(inventory->creatives().empty());
    for (const Game::HouseCreative& c : inventory->creatives()) {
        SCOPED_TRACE(c.id);
        // An empty link is allowed: that creative leads nowhere.
        if (c.link.empty()) continue;
        ASSERT_TRUE(Game::HouseInventory::IsGameLink(c.link)) << c.link << ": no page of ours to open";
        // Five characters are cut off, the length of "game:", so "game:tilesets" is looked up as
        // "tilesets". The assertion above must come first, as it makes sure the link is of that
        // kind.
        EXPECT_TRUE(Game::AdsLinks::Knows(c.link.substr(5))) << c.link;
    }
}

}  // namespace
