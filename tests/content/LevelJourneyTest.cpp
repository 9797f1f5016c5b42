#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include "content/Ui/GameUi.h"

#include <cmath>
#include <optional>
#include "PlayBot.h"
#include "PlayFixture.h"
#include "e2e/E2eSupport.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Logic/Currency/CurrencyBar.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/Result/LevelResultLose.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Logic/Level/Result/LevelResultWinReward.h"
#include "game/Logic/Tutorial/Tutorial.h"

namespace {

using namespace PlayTest;
using Game::DataLevel;
using QorFramework::Popup;

// A new player's first session on the shipped scene, driven like a player: the bot taps the
// board, and every button is tapped where it shows on screen. Screenshots of each screen are
// checked at computed points and kept where TRIO_E2E_KEEP_SHOTS points.
class LevelJourney : public PlayFixture {
protected:
    LevelJourney() : PlayFixture({540, 960}, /*keepTutorial=*/true) {}

    // Saves the frame, and keeps a copy when asked to.
    std::string Shot(const std::string& name) {
        std::string file = dataDir() + "/" + name + ".png";
        EXPECT_TRUE(host->device()->SavePNG(file));
        if (const char* keep = std::getenv("TRIO_E2E_KEEP_SHOTS")) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(file, std::string(keep) + "/journey_" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return file;
    }
    // The colour of a shot inside a UI element, beside its label or icon, a tenth of its width in
    // from its left edge (PNG rows run from the top).
    Color ColourAt(const std::string& shot, Component* ui) {
        Vector3 corners[4];
        static_cast<RectTransform*>(ui->transform())->GetWorldCorners(corners);
        Vector2 c{corners[0].x + (corners[2].x - corners[0].x) * 0.1f, (corners[0].y + corners[2].y) / 2};
        auto colour = E2e::PixelAt(shot, static_cast<int>(c.x), 960 - 1 - static_cast<int>(c.y));
        EXPECT_TRUE(colour);
        return colour.value_or(Color{-1, -1, -1});
    }
    bool ControlsShown() const {
        Game::LevelGUI* gui = Find<Game::LevelGUI>();
        return gui && gui->uiGroup()->gameObject()->activeSelf();
    }
    void PlayOut(PlayBot::Aim aim) {
        results.clear();
        PlayBot bot(*this, aim);
        bot.Play();
        ASSERT_EQ(results, std::vector<bool>{aim == PlayBot::Aim::Win});
    }
    // From a result to the win popup with its next-level button in place.
    void CelebrateWin(int index) {
        StepSeconds(1.3);
        ASSERT_NE(Showing<Game::LevelResultWin>(), nullptr);
        EXPECT_EQ(Named<Text>("Text")->text(), "Level " + std::to_string(index + 1) + " Completed");
        StepSeconds(4.3);
    }
};

TEST_F(LevelJourney, FromTheTutorialThroughAStageRewardALossAndHomeBackToPlay) {
    // Level 1 opens with the tutorial over it.
    StepSeconds(0.5);
    ASSERT_NE(Showing<Game::Tutorial>(), nullptr);
    std::string tutorial = Shot("1_tutorial");
    EXPECT_TRUE(E2e::Near(ColourAt(tutorial, Named<Button>("Close")), Game::GameUi::kAccent, 0.08f));
    TapButton("Close");
    StepSeconds(0.5);
    ASSERT_EQ(Top(), nullptr);
    ASSERT_TRUE(ControlsShown());
    std::string level1 = Shot("2_level1");
    EXPECT_EQ(Named<Text>("Title")->text(), "Level 1");
    // Every booster is locked on the first level: grey tiles.
    for (const char* booster : {"BoosterUndo", "BoosterMatch", "BoosterShuffle"})
        EXPECT_TRUE(E2e::Near(ColourAt(level1, Named<Button>(booster)), {0.85f, 0.87f, 0.9f}, 0.04f)) << booster;

    // Three wins: the third ends the first reward stage of three.
    Game::DataCurrency::coin().value(0);
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        PlayOut(PlayBot::Aim::Win);
        CelebrateWin(index);
        if (index == 2) {
            ASSERT_NE(Showing<Game::LevelResultWinReward>(), nullptr);
            std::string reward = Shot("4_reward");
            EXPECT_EQ(Named<Text>("Count")->text(), "+50");
            EXPECT_TRUE(E2e::Near(ColourAt(reward, Named<Button>("Claim")), Game::GameUi::kAccent, 0.08f));
            TapButton("Claim");
            EXPECT_FLOAT_EQ(Game::DataCurrency::coin().value(), 50);
            StepSeconds(1);
        }
        ASSERT_NE(Showing<Game::LevelResultWin>(), nullptr);
        std::string win = Shot("3_win" + std::to_string(index + 1));
        EXPECT_TRUE(E2e::Near(ColourAt(win, Named<Button>("Continue")), Game::GameUi::kAccent, 0.08f));
        TapButton("Continue");
        StepSeconds(0.8);
        ASSERT_EQ(Top(), nullptr);
        EXPECT_EQ(DataLevel::index(), index + 1);
    }
    std::string level4 = Shot("5_level4");
    EXPECT_EQ(Named<Text>("Title")->text(), "Level 4");
    Game::CurrencyBar* coins = Find<Game::CurrencyBar>();
    ASSERT_NE(coins, nullptr) << "the coin bar shows from level 2";
    EXPECT_FLOAT_EQ(coins->currentValue(), 50);
    // Shuffle opened at level 4: a white tile; Match waits for level 5, and Undo, open since
    // level 2, has nothing to undo yet: grey as well.
    EXPECT_TRUE(E2e::Near(ColourAt(level4, Named<Button>("BoosterUndo")), {0.85f, 0.87f, 0.9f}, 0.04f));
    EXPECT_TRUE(E2e::Near(ColourAt(level4, Named<Button>("BoosterShuffle")), Color::white(), 0.04f));
    EXPECT_TRUE(E2e::Near(ColourAt(level4, Named<Button>("BoosterMatch")), {0.85f, 0.87f, 0.9f}, 0.04f));

    // A loss on purpose, then the replay builds level 4 again.
    PlayOut(PlayBot::Aim::Lose);
    StepSeconds(1.5);
    ASSERT_NE(Showing<Game::LevelResultLose>(), nullptr);
    std::string lose = Shot("6_lose");
    EXPECT_TRUE(E2e::Near(ColourAt(lose, Named<Button>("Replay")), Game::GameUi::kAccent, 0.08f));
    TapButton("Replay");
    StepSeconds(0.8);
    ASSERT_EQ(Top(), nullptr);
    EXPECT_EQ(DataLevel::index(), 3);
    EXPECT_TRUE(queue()->stones().empty());

    // Home by the back button, once the leave is confirmed; Play continues the level.
    TapButton("Back");
    ConfirmLeave();
    StepSeconds(1);
    EXPECT_FALSE(ControlsShown());
    for (const Ptr<Stone>& stone : level()->stones()) EXPECT_FALSE(stone) << "the board is emptied at home";
    Shot("7_home");
    TapButton("Play");
    StepSeconds(1);
    EXPECT_TRUE(ControlsShown());
    EXPECT_EQ(DataLevel::index(), 3);
    EXPECT_FALSE(FreeStones().empty());
    Shot("8_level4_again");
}

// Ten levels as a hasty player plays them: the bot wins each on a board of free stones (the first
// try of every fourth it loses on purpose, and replays), and every button of the result
// screens is pressed as it comes up and three times more, by taps and keys, as soon as it can
// be. The coins paid must match the stage rewards won, one payment each.
TEST_F(LevelJourney, TenLevelsOfHastyPressesPayEachStageRewardOnce) {
    CloseTutorial();
    ASSERT_EQ(Top(), nullptr);
    Game::DataCurrency::coin().value(0);
    auto until = [this](const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Step();
        return done();
    };
    auto hasty = [&](const std::string& name) {
        SCOPED_TRACE(name);
        Ptr<Popup> popup(Top());
        ASSERT_TRUE(popup);
        TapButton(name);
        Key(KeyCode::Return);
        // Up and pressable, or already closing from the first press.
        ASSERT_TRUE(until([&] {
            if (!popup || !popup->isOpening()) return true;
            Button* button = Named<Button>(name);
            return popup->isOpened() && button && button->transform()->localScale().x >= 1;
        }, 8));
        if (!popup) return;
        Vector2 at = CentreOf(Named<Button>(name));
        Down(0, at);
        Up(0, at);
        Key(KeyCode::Space);
        Down(0, at);
        Up(0, at);
    };
    int wins = 0, losses = 0;
    int owed = 0;
    while (DataLevel::index() < 10) {
        const int index = DataLevel::index();
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const bool lose = index % 4 == 3 && losses < (index + 1) / 4;
        Build(RowLayout(lose ? 21 : 9));
        PlayOut(lose ? PlayBot::Aim::Lose : PlayBot::Aim::Win);
        ASSERT_TRUE(until([] { return Top() != nullptr; }, 3));
        if (lose) {
            ++losses;
            ASSERT_NE(Showing<Game::LevelResultLose>(), nullptr);
            hasty("Replay");
            StepSeconds(0.8);
            ASSERT_EQ(Top(), nullptr);
            continue;
        }
        ++wins;
        int progress = 0;
        const Game::LevelRewardConfig* stage = Game::FactoryLevel::GetRewardConfig(index, progress);
        ASSERT_NE(stage, nullptr);
        if (progress == stage->completeCount()) {
            owed += stage->items().front().amount();
            ASSERT_TRUE(until([] { return Showing<Game::LevelResultWinReward>() != nullptr; }, 8));
            hasty("Claim");
            StepSeconds(0.8);
        }
        ASSERT_NE(Showing<Game::LevelResultWin>(), nullptr);
        hasty("Continue");
        StepSeconds(0.8);
        ASSERT_EQ(Top(), nullptr) << "the win popup stayed up";
        EXPECT_EQ(DataLevel::index(), index + 1);
    }
    EXPECT_EQ(wins, 10);
    EXPECT_EQ(losses, 2);
    EXPECT_GE(owed, 100) << "ten levels span more than one reward stage";
    EXPECT_FLOAT_EQ(Game::DataCurrency::coin().value(), static_cast<float>(owed));
    EXPECT_EQ(DataLevel::rewardPending(), 0);
}

}  // namespace
