#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "PlayFixture.h"
#include "content/Ads/AdsBackEnd.h"
#include "e2e/E2eSupport.h"
#include "engine/core/Find.h"
#include "engine/render/RenderDevice.h"
#include "services/Ads/AdsAdmob.h"
#include "services/Ads/AdsHelper.h"
#include "services/Ads/House/HouseAdScreen.h"
#include "services/Ads/House/HouseAdsSdk.h"
#include "services/Ads/House/HouseConsentSdk.h"
#include "services/Ads/House/UIPopupConsent.h"
#include "services/Firebase/QorFirebaseRemoteConfig.h"

namespace {

using namespace PlayTest;

constexpr Engine::Color kAdBackdrop{0.11f, 0.13f, 0.22f, 1};
constexpr Engine::Color kCard{1, 1, 1, 1};

// The full-screen house ads drawn over the shipped game in a 540 x 960 window, checked at points
// of the frame (half the reference canvas).
class AdsLook : public PlayFixture {
protected:
    AdsLook() : PlayFixture({540, 960}) {
        Game::AdsBackEnd::Install("house");
        house = static_cast<Game::HouseAdsSdk*>(Game::AdsAdmob::ads());
        consent = static_cast<Game::HouseConsentSdk*>(Game::AdsAdmob::consent());
        Game::AdsAdmob::Init();
        Game::UIPopupConsent* form = nullptr;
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
    ~AdsLook() override {
        house->WaitIdle();
        consent->WaitIdle();
    }
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) {
            house->WaitIdle();
            consent->WaitIdle();
            Step();
        }
    }
    bool Is(const std::string& shot, int x, int y, Engine::Color want) {
        std::optional<Engine::Color> got = E2e::PixelAt(shot, x, y);
        return got && E2e::Near(*got, want, 0.05f);
    }
    Game::HouseAdScreen* Screen() { return Engine::FindObjectOfType<Game::HouseAdScreen>(); }
    // Saves the frame, and keeps a copy where TRIO_E2E_KEEP_SHOTS points.
    std::string Shot(const std::string& name) {
        std::string file = dataDir() + "/" + name + ".png";
        EXPECT_TRUE(host->device()->SavePNG(file));
        if (const char* keep = std::getenv("TRIO_E2E_KEEP_SHOTS")) {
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
    Settle(185);
    std::string closable = Shot("ads_interstitial_closable");
    EXPECT_FALSE(Is(closable, 475, 45, kAdBackdrop)) << "the close button shows";
    Screen()->Close();
    Settle(30);
    EXPECT_FALSE(Is(Shot("ads_after_interstitial"), 5, 955, kAdBackdrop));
}

TEST_F(AdsLook, TheBreakPopupAnnouncesTheInterstitial) {
    Game::QorFirebaseRemoteConfig::instance()->adsInterTimeStart = 0;
    Game::QorFirebaseRemoteConfig::instance()->adsInterTimeBetween = 0;
    Game::AdsHelper::ShowInterstitialBreak();
    Settle(20);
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
    Settle(125);
    EXPECT_TRUE(Screen()->closeVisible());
}

}  // namespace
