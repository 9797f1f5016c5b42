/*
 * Plays whole levels with a bot and checks what follows a result: the win popup, the stage reward,
 * the replay after a loss, and the way home. The fixture counts home-start events from the bus,
 * while the base fixture supplies the frame stepping, the key presses and the list of results.
 * Tests press keys and then step fixed stretches of time, so the waits within a test add up and
 * moving one shifts the checks after it. Saved values are read back as well, to show that progress
 * and coins reached the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/Result/LevelResultLose.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Logic/Level/Result/LevelResultWinReward.h"
#include "game/Logic/Tutorial/Tutorial.h"
#include "game/Logic/UI/UINotificationText.h"
#include "tests/game/StoredRecord.h"

namespace {

using namespace PlayTest;
using Game::DataLevel;
using QorFramework::Popup;
using QorFramework::PopupManager;

// The shipped game scene played through its screens: the bot taps the board, and the keys press
// the buttons (the same path as a tap).
class LevelLoop : public PlayFixture {
protected:
    explicit LevelLoop(bool keepTutorial = false) : PlayFixture({360, 640}, keepTutorial) {
        QorFramework::StaticBus<Game::EventHomeStart>::Subscribe(
            this, [this](const Game::EventHomeStart&) { ++homeStarts; });
    }

    // Searches inside one popup, since stacked popups may hold objects of the same name. The first
    // match wins; no match gives an empty string, so a comparison with real text fails. The popup
    // must not be null.
    static std::string TextIn(Popup* popup, const std::string& name) {
        for (Engine::Text* text : popup->gameObject()->GetComponentsInChildren<Engine::Text>())
            if (text->gameObject()->name() == name) return text->text();
        return "";
    }
    // Also false when the scene has no LevelGUI, so a false result alone does not prove that the
    // controls were hidden.
    bool ControlsShown() const {
        Game::LevelGUI* gui = Find<Game::LevelGUI>();
        return gui && gui->uiGroup()->gameObject()->activeSelf();
    }
    // Plays the current level to its end with the bot.
    void PlayOut(PlayBot::Aim aim) {
        // Emptied first so that the comparison below sees this level's outcome alone. Comparing
        // the whole vector also catches a result that was posted twice.
        results.clear();
        PlayBot bot(*this, aim);
        bot.Play();
        ASSERT_EQ(results, std::vector<bool>{aim == PlayBot::Aim::Win});
    }

    int homeStarts = 0;
};

TEST_F(LevelLoop, WinsRunThroughTheCelebrationToTheNextLevelAndTheStageRewardIsClaimed) {
    // From zero, the 50 checked after the claim is the reward and nothing else.
    Game::DataCurrency::coin().value(0);
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        ASSERT_EQ(DataLevel::index(), index);
        PlayOut(PlayBot::Aim::Win);
        // The index moves before the popup shows, so the title is built from the loop's own index:
        // for index 0 the data already says 1 while the popup reads "Level 1 Completed".
        EXPECT_EQ(DataLevel::index(), index + 1) << "moved on at the result";
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((GameTests::Stored<int, DataLevel>("_index")), index + 1) << "and saved so";
        // Counted from the result: at 0.8 s the screen is bare, at 1.3 s the popup is up, and at
        // 5.5 s its button can be pressed.
        StepSeconds(0.8);
        EXPECT_FALSE(ControlsShown());
        EXPECT_EQ(Top(), nullptr);
        StepSeconds(0.5);
        Popup* win = Top();
        ASSERT_NE(Showing<Game::LevelResultWin>(), nullptr);
        EXPECT_EQ(TextIn(win, "Text"), "Level " + std::to_string(index + 1) + " Completed");
        // The next-level button is not there to press during the celebration.
        Key(KeyCode::Return);
        EXPECT_EQ(Top(), win);
        StepSeconds(4.2);
        if (index == 2) {
            // The last level of the first stage of three pays its reward.
            ASSERT_NE(Showing<Game::LevelResultWinReward>(), nullptr);
            EXPECT_EQ(TextIn(Top(), "Count"), "+50");
            Key(KeyCode::Space);
            EXPECT_FLOAT_EQ(Game::DataCurrency::coin().value(), 50);
            EXPECT_EQ((GameTests::Stored<float, Game::DataCurrency>("_coin")), 50.0f) << "saved with the reward";
            StepSeconds(0.8);
        }
        // The reward popup lay over the win popup, so closing it must bring back the same object,
        // not a new one.
        ASSERT_EQ(Top(), win);
        EXPECT_EQ(TextIn(win, "Progress"), std::to_string(index + 1) + "/3");
        Key(KeyCode::Return);
        StepSeconds(0.6);
        EXPECT_EQ(Top(), nullptr);
        EXPECT_TRUE(ControlsShown());
        EXPECT_FALSE(FreeStones().empty()) << "the next board is up";
    }
}

TEST_F(LevelLoop, ALossOffersAReplayOfTheSameLevel) {
    Build(RowLayout(21));
    PlayOut(PlayBot::Aim::Lose);
    StepSeconds(1.3);
    ASSERT_NE(Showing<Game::LevelResultLose>(), nullptr);
    // Locked: the back key does not close it without a replay.
    Key(KeyCode::Escape);
    StepSeconds(0.4);
    ASSERT_NE(Showing<Game::LevelResultLose>(), nullptr);
    EXPECT_EQ(homeStarts, 0);
    Key(KeyCode::Return);
    StepSeconds(0.6);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(DataLevel::index(), 0);
    // An empty tray shows that the level was built anew and did not carry on from the lost
    // position.
    EXPECT_TRUE(queue()->stones().empty());
    Stone* free = FreeStones().front();
    Tap(free);
    EXPECT_TRUE(free->isCollected());
}

TEST_F(LevelLoop, KeysPressTheBoosterButtonsAndTheBackButton) {
    // Index 4 is level 5, where all three boosters are open, so their keys act instead of showing
    // the unlock notice.
    DataLevel::index(4);
    Build(RowLayout(21));
    StepSeconds(0.5);
    ASSERT_TRUE(ControlsShown());
    Stone* first = FreeStones().front();
    Tap(first);
    Key(KeyCode::U);
    EXPECT_FALSE(first->isCollected());
    EXPECT_EQ(Game::DataBooster::undo().value(), 4);
    Key(KeyCode::U);
    EXPECT_EQ(Game::DataBooster::undo().value(), 4) << "nothing left to undo";

    Key(KeyCode::M);
    // Read right after the key: the tray was empty, so the three stones are the ones Match brought
    // in.
    EXPECT_EQ(queue()->stones().size(), 3u);
    EXPECT_EQ(Game::DataBooster::match().value(), 3);
    StepSeconds(1);
    Key(KeyCode::S);
    Key(KeyCode::S);
    EXPECT_EQ(Game::DataBooster::shuffle().value(), 2) << "the second waits for the first to land";

    Key(KeyCode::Escape);
    ConfirmLeave();
    EXPECT_EQ(homeStarts, 0) << "the controls hide first";
    StepSeconds(0.5);
    EXPECT_EQ(homeStarts, 1);
    EXPECT_FALSE(ControlsShown());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(DataLevel::index(), 4);
}

TEST_F(LevelLoop, ALockedBoosterKeyOnlyTellsWhenItOpens) {
    // Gives Undo something to take back, so the key can be refused on account of the lock and not
    // of an empty tray.
    Tap(FreeStones().front());
    Key(KeyCode::U);
    EXPECT_EQ(queue()->stones().size(), 1u);
    ASSERT_NE(Game::UINotificationText::current(), nullptr);
    EXPECT_EQ(Game::UINotificationText::current()->txtMain()->text(), "Unlock at level 2");
}

class LevelLoopFirstStart : public LevelLoop {
protected:
    LevelLoopFirstStart() : LevelLoop(/*keepTutorial=*/true) {}
};

TEST_F(LevelLoopFirstStart, TheTutorialCoversTheFirstLevelUntilItIsClosed) {
    StepSeconds(0.5);
    ASSERT_NE(Showing<Game::Tutorial>(), nullptr);
    Stone* stone = FreeStones().front();
    Tap(stone);
    EXPECT_FALSE(stone->isCollected()) << "the popup takes the tap";
    Key(KeyCode::U);
    Key(KeyCode::Return);
    StepSeconds(0.5);
    EXPECT_EQ(Top(), nullptr);
    // The same stone as before, to show that the popup was what held back the first tap.
    Tap(stone);
    EXPECT_TRUE(stone->isCollected());
}

}  // namespace
