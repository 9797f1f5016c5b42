/*
 * Drives the ad flows as a player would meet them, with the game's notification text and level
 * component on top of an ads SDK that the tests script and read back. The fixture writes the
 * prefab asset, registers the note template under the name that asset gives and installs the game
 * services, all before a test calls Start(). Each test then acts through the ads helper, the
 * level-start event, the banner-skip data or a pause of the runtime, and checks the banner state,
 * the show counts or the note.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/Game/GameServices.h"
#include "game/Logic/Level/LevelAds.h"
#include "game/Logic/UI/UINotificationText.h"
#include "services/Ads/AdsHelper.h"
#include "services/Data/DataAds.h"
#include "tests/services/AdsFixture.h"

namespace {

using namespace AdsTests;
using Game::AdsHelper;
using Game::DataAds;

// The ads as play drives them: the game's notification and its level screen's ad glue, tied
// in the way the game ties them at start.
class AdsPlay : public AdsFixture {
protected:
    AdsPlay() {
        Write("ScriptableObjectSingletons/Game.FactoryPrefab.json", R"({"_adsBreakPopup": "TestBreak", "_uiNotificationText": "TestNote"})");
        note.name = "TestNote";
        note.build = [] {
            auto go = Engine::GameObject::New("Note", true);
            go->AddComponent<Engine::CanvasGroup>();
            auto panel = Engine::GameObject::New("Panel", true);
            // Taken before the panel is moved into the root below, since the local is empty after
            // that move.
            auto* text = panel->AddComponent<Engine::Text>();
            go->transform()->AddChild(std::move(panel));
            go->AddComponent<Game::UINotificationText>()->txtMain(text);
            return go;
        };
        Game::FactoryPrefab::Register(note);
        Game::GameServices::Install();
    }
    // Steps until the clock reads at least `t` seconds since start-up.
    void RunTo(double t) {
        while (Engine::Time::unscaledTimeAsDouble() < t) Settle(1);
    }

    // The registry hands back the address of the template it was given, so this is a member and
    // not a local of the constructor.
    Engine::Prefab note;
};

TEST_F(AdsPlay, ShowRewardedWithoutAnAdTellsThePlayerAndReportsFalseAtOnce) {
    Units(R"("_rewarded": "r")");
    ads->standingAnswer(Answer::NoFill);
    Start();
    // Empty until the callback runs, which tells a call that never came from a reported false. No
    // frame is stepped before the check, so the answer has to come inside ShowRewarded.
    std::optional<bool> reward;
    AdsHelper::ShowRewarded([&](bool r) { reward = r; });
    EXPECT_EQ(reward, false);
    EXPECT_EQ(ads->shows(AdFormat::Rewarded), 0);
    ASSERT_NE(Game::UINotificationText::current(), nullptr);
    EXPECT_EQ(Game::UINotificationText::current()->txtMain()->text(),
              "No ads available at the moment, please check your internet connection!");
    EXPECT_TRUE(Game::UINotificationText::current()->gameObject()->activeInHierarchy());
}

TEST_F(AdsPlay, TheLevelShowsTheBannerAtItsStartAndHidesItAtOnceWhenSkipped) {
    Start();
    Engine::GameObject::Create("LevelAds")->AddComponent<Game::LevelAds>();
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    EXPECT_TRUE(ads->banner().visible);
    // No frame runs between these steps, so the banner must follow the value change itself. A
    // level start during the skip must not bring it back, and clearing the skip shows it without
    // another start.
    DataAds::bannerSkip().value(true);
    EXPECT_FALSE(ads->banner().visible);
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    EXPECT_FALSE(ads->banner().visible);
    DataAds::bannerSkip().value(false);
    EXPECT_TRUE(ads->banner().visible);
}

TEST_F(AdsPlay, TheLevelShowsAnAppOpenAdWhenTheGameComesBack) {
    Start();
    Engine::GameObject::Create("LevelAds")->AddComponent<Game::LevelAds>();
    RunTo(61);
    engine->runtime().DeliverPause(true);
    Settle(2);
    // Still zero two frames into the pause: only the return may show the ad.
    EXPECT_EQ(ads->shows(AdFormat::AppOpen), 0);
    engine->runtime().DeliverPause(false);
    Settle(2);
    EXPECT_EQ(ads->shows(AdFormat::AppOpen), 1);
}

}  // namespace
