/*
 * Plays the ads' part in a level from start to finish: consent, a rewarded ad that pays for a
 * booster, an interstitial after a result popup, and the banner. The fixture builds the scene and
 * installs the house ads but does not start them; a test does that itself or through
 * StartAndAccept. Tests then post level events on the bus, step frames with Settle or RunTo, and
 * look at which ad objects exist. Both ways of stepping wait for the ads' threads before each
 * frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/Ads/AdsBackEnd.h"
#include "content/Ads/AdsTemplates.h"
#include "content/Board/GameScene.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "services/Ads/AdsAdmob.h"
#include "services/Ads/AdsHelper.h"
#include "services/Ads/House/HouseAdBanner.h"
#include "services/Ads/House/HouseAdScreen.h"
#include "services/Ads/House/HouseAdsSdk.h"
#include "services/Ads/House/HouseConsentSdk.h"
#include "services/Ads/House/UIPopupConsent.h"
#include "services/Data/DataConsent.h"

namespace {

using Game::AdsAdmob;
using Game::HouseAdScreen;

// The shipped game scene and assets with the house ads and their real templates.
class AdsScenario : public GameTests::ContentFixture {
protected:
    AdsScenario() {
        Engine::Application::dataPath(TRIO_SOURCE_ASSETS);
        // The index is zero-based, so this is level 10, past level 5 where the Match booster used
        // below unlocks.
        Game::DataLevel::index(9);
        Game::GameScene::Build(engine->scene());
        EXPECT_TRUE(Game::AdsBackEnd::Install("house"));
        house = static_cast<Game::HouseAdsSdk*>(AdsAdmob::ads());
        consent = static_cast<Game::HouseConsentSdk*>(AdsAdmob::consent());
    }
    // The ads' threads are waited for before the base fixture takes the engine down.
    ~AdsScenario() override {
        house->WaitIdle();
        consent->WaitIdle();
    }

    void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            house->WaitIdle();
            consent->WaitIdle();
            engine->Step();
        }
    }
    // The target is a point on the unscaled clock, not a duration, and a time already past steps
    // nothing. The unscaled clock is needed because a full-screen ad sets the time scale to 0,
    // which stops scaled time.
    void RunTo(double t) {
        while (Engine::Time::unscaledTimeAsDouble() < t) Settle(1);
    }
    // Start-up through the real consent popup.
    void StartAndAccept() {
        AdsAdmob::Init();
        Settle();
        auto* form = Engine::FindObjectOfType<Game::UIPopupConsent>();
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_NE(form, nullptr);
        form->Answer(true);
        Settle(20);
    }
    HouseAdScreen* Screen() { return Engine::FindObjectOfType<HouseAdScreen>(); }

    Game::HouseAdsSdk* house = nullptr;
    Game::HouseConsentSdk* consent = nullptr;
};

TEST_F(AdsScenario, TheConsentFormSaysWhatIsSentAndWhatNot) {
    AdsAdmob::Init();
    Settle();
    const Engine::Text* body = nullptr;
    for (const Engine::Text* text : Engine::FindObjectsOfType<Engine::Text>())
        if (text->gameObject()->name() == "Body") body = text;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text(), Game::AdsTemplates::ConsentText(false)) << "the shipped game sets up no analytics";

    struct Case {
        bool analytics;
        std::vector<std::string> says, saysNot;
    };
    // Each row lists phrases the text must hold and phrases it must not, so the promise that
    // nothing is sent cannot stay in the text once analytics is set up.
    const Case cases[] = {
        {false, {"nothing about you is sent anywhere"}, {"statistics", "random id"}},
        {true, {"random id", "start playing", "level you win or lose", "with its time", "if you decline, nothing"},
         {"nothing about you is sent anywhere"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analytics ? "analytics set up" : "no analytics");
        // The text is taken straight from the template, since the popup in this scene shows only
        // the wording without analytics.
        const std::string text = Game::AdsTemplates::ConsentText(c.analytics);
        for (const std::string& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << part;
        for (const std::string& part : c.saysNot) EXPECT_EQ(text.find(part), std::string::npos) << part;
    }
}

TEST_F(AdsScenario, ABoosterWithoutStockOrCoinsIsPaidByAWatchedRewardedAd) {
    StartAndAccept();
    ASSERT_TRUE(Game::AdsHelper::IsRewardReady());
    // With no coins and no stock left, a watched ad is the one way to pay for the booster.
    Game::DataCurrency::coin().value(0);
    Game::DataBooster::Get(Game::BoosterType::Match)->value(0);
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    Settle(30);
    std::vector<Game::BoosterType> fired;
    QorFramework::StaticBus<Game::EventBoosterActive>::Subscribe(
        this, [&](const Game::EventBoosterActive& e) { fired.push_back(e.type()); });

    Game::BoosterButton* match = nullptr;
    for (Game::BoosterButton* b : Engine::FindObjectsOfType<Game::BoosterButton>())
        if (b->type() == Game::BoosterType::Match) match = b;
    ASSERT_NE(match, nullptr);
    match->button()->onClick.Raise();

    // No frame is stepped after the click, so the ad must open within the click's own call.
    HouseAdScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_EQ(screen->countdownText(), "Reward in 5 s");
    // After 2.2 of the 5 seconds, 2.8 are left and the label says 3, so the countdown rounds up.
    RunTo(Engine::Time::unscaledTimeAsDouble() + 2.2);
    EXPECT_EQ(screen->countdownText(), "Reward in 3 s");
    // This brings the total to at least 5.2 seconds, just past the end of the countdown.
    RunTo(Engine::Time::unscaledTimeAsDouble() + 3);
    EXPECT_EQ(screen->countdownText(), "Reward earned");
    // Earning the reward does not fire the booster yet; that waits until the ad is closed and the
    // game runs again.
    EXPECT_TRUE(fired.empty());
    screen->Close();
    Settle(20);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(fired, std::vector<Game::BoosterType>{Game::BoosterType::Match});
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    // The handler refers to the local vector, so the subscription must end before the vector goes
    // out of scope.
    QorFramework::StaticBus<Game::EventBoosterActive>::Unsubscribe(this);
}

TEST_F(AdsScenario, AResultPopupsCloseShowsAnInterstitialOnlyAfterThePacingStart) {
    StartAndAccept();
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    Settle(30);
    // Posts a level result, waits up to 600 frames for its popup, closes it and leaves 40 frames
    // for an ad to follow. A failed assertion in here returns from the lambda alone.
    auto closeResult = [&] {
        QorFramework::StaticBus<Game::EventLevelResult>::Post(Game::EventLevelResult(false));
        for (int i = 0; i < 600 && QorFramework::PopupManager::mainStack().empty(); ++i) Settle(1);
        ASSERT_FALSE(QorFramework::PopupManager::mainStack().empty());
        QorFramework::PopupManager::mainStack().back()->CloseForced();
        Settle(40);
    };
    closeResult();
    EXPECT_EQ(Screen(), nullptr);
    // The first close came too early for an ad; at 61 seconds on the unscaled clock the pacing
    // lets one through.
    RunTo(61);
    closeResult();
    ASSERT_NE(Screen(), nullptr);
    // The ad is at most 40 frames old here, so its countdown still hides the close button.
    EXPECT_FALSE(Screen()->closeVisible());
}

TEST_F(AdsScenario, TheBannerComesWithTheNextLevelStart) {
    StartAndAccept();
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    Settle();
    auto* banner = Engine::FindObjectOfType<Game::HouseAdBanner>();
    // The banner must exist within the 10 frames that follow the level start event.
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position(), Game::AdPosition::Bottom);
    EXPECT_GT(banner->height(), 0);
}

}  // namespace
