/*
 * Drives the game scene with scripted taps and key presses and checks that input arriving while a
 * screen or popup is changing takes effect once or not at all. The fixture counts home and level
 * start events, and a bot plays a board to a win or a loss to bring up the result popups. The
 * tests step frames until the wanted popup or screen state is there, press, and then compare
 * coins, pending reward, level index and event counts. The event counters keep running between
 * steps, so a test zeroes them right before the part it measures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/Result/LevelResultLose.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Logic/Level/Result/LevelResultWinReward.h"

namespace {

using namespace PlayTest;
using Game::DataCurrency;
using Game::DataLevel;
using QorFramework::Popup;
using QorFramework::PopupManager;

// Quick taps and keys on the shipped game scene at the frames where they used to bite: while a
// result popup opens, while the level screen or the home screen hides, and around the reward.
class QuickInput : public PlayFixture {
protected:
    // The constructor runs before SetUp, so start events posted during SetUp may already be in the
    // counters when a test body begins.
    QuickInput() { Listen(); }

    void Listen() {
        QorFramework::StaticBus<Game::EventHomeStart>::Subscribe(this, [this](const Game::EventHomeStart&) { ++homeStarts; });
        QorFramework::StaticBus<Game::EventLevelStart>::Subscribe(this,
                                                                  [this](const Game::EventLevelStart&) { ++levelStarts; });
    }

    // Clearing first means the comparison sees this run alone. It wants exactly one entry, true
    // for a win and false for a loss, so a result reported twice fails as well.
    void PlayOut(PlayBot::Aim aim) {
        results.clear();
        PlayBot bot(*this, aim);
        bot.Play();
        ASSERT_EQ(results, std::vector<bool>{aim == PlayBot::Aim::Win});
    }
    // The third level, the last of the first reward stage (50 coins), won on a small board.
    void WinTheStageLevel() {
        // Indices count from zero. The win moves the index on to 3, which the restart test checks.
        DataLevel::index(2);
        Build(RowLayout(9));
        PlayOut(PlayBot::Aim::Win);
    }
    // Reads the group's own active flag and is false when there is no LevelGUI, whereas HomeShown
    // also needs the parents to be active.
    bool ControlsShown() const {
        Game::LevelGUI* gui = Find<Game::LevelGUI>();
        return gui && gui->uiGroup()->gameObject()->activeSelf();
    }
    bool HomeShown() const {
        auto* home = FindObjectOfType<Game::Home>(true);
        return home && home->gameObject()->activeInHierarchy();
    }

    int homeStarts = 0;
    int levelStarts = 0;
};

TEST_F(QuickInput, ClaimPressedDuringTheRewardsOpeningAndTwiceAfterPaysOnce) {
    // Starting from 0 makes a double payment plain: one claim reads 50, two would read 100.
    DataCurrency::coin().value(0);
    WinTheStageLevel();
    ASSERT_TRUE(StepUntil([] { return Showing<Game::LevelResultWinReward>() != nullptr; }));
    Popup* reward = Top();
    ASSERT_TRUE(reward->isOpening());
    // Two taps and two Space presses inside its 0.3 s opening.
    const Vector2 claim = CentreOf(Named<Button>("Claim"));
    TapAt(claim);
    Key(KeyCode::Space);
    TapAt(claim);
    Key(KeyCode::Space);
    // Guards the check below: if the four presses took longer than the opening, a payment would be
    // legitimate and the test would prove nothing.
    ASSERT_FALSE(reward->isOpened()) << "the presses outlasted the opening";
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 0);

    ASSERT_TRUE(StepUntil([&] { return reward->isOpened(); }, 1));
    ASSERT_EQ(Top(), reward) << "the presses during its opening closed it";
    // The tap claims; Space and Return follow while the popup is on its way out and must add
    // nothing to the 50.
    TapAt(CentreOf(Named<Button>("Claim")));
    Key(KeyCode::Space);
    Key(KeyCode::Return);
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 50);
    StepSeconds(0.6);
    ASSERT_NE(Showing<Game::LevelResultWin>(), nullptr) << "the reward popup closed on the Claim";
    // The next Return belongs to the win popup.
    StepSeconds(0.5);
    Key(KeyCode::Return);
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 50);
    EXPECT_EQ(DataLevel::rewardPending(), 0);
    // The balance is read again after a restart, so the payment must have been stored and not just
    // held in memory.
    Restart(false);
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 50) << "as stored";
}

TEST_F(QuickInput, TheResultButtonPressedDuringTheOpeningAndTwiceAfterStartsTheLevelOnceAndCloses) {
    struct Case {
        const char* name;
        PlayBot::Aim aim;
        const char* button;
        int indexAfter;
    };
    for (const Case& c : {Case{"lose: Try again", PlayBot::Aim::Lose, "Replay", 0},
                          Case{"win: Next", PlayBot::Aim::Win, "Continue", 1}}) {
        SCOPED_TRACE(c.name);
        DataLevel::index(0);
        // Nine stones make three triples, so at most two of each of three kinds can wait, six in
        // all, and the tray cannot reach the seven that lose. Twenty-one stones deal seven kinds,
        // enough for a loss.
        Build(c.aim == PlayBot::Aim::Win ? RowLayout(9) : RowLayout(21));
        PlayOut(c.aim);
        ASSERT_TRUE(StepUntil([] { return Top() != nullptr; }));
        Popup* popup = Top();
        // Zeroed only now, so that the start of the level just played is not counted.
        levelStarts = 0;
        TapButton(c.button);
        Key(KeyCode::Return);
        EXPECT_EQ(levelStarts, 0) << "started during the opening";
        // The win popup's button shows once the celebration is over.
        ASSERT_TRUE(StepUntil([&] {
            // Looked up anew on each frame and allowed to be missing. The popup being open is not
            // enough, as its button may still be growing to full size.
            Button* button = Named<Button>(c.button);
            return popup->isOpened() && button && button->transform()->localScale().x >= 1;
        }));
        TapButton(c.button);
        TapButton(c.button);
        Key(KeyCode::Return);
        EXPECT_EQ(levelStarts, 1);
        // Gives the popup time to close, and a wrongly queued second start time to show up in the
        // count.
        StepSeconds(0.6);
        EXPECT_EQ(Top(), nullptr) << "the popup stayed up";
        EXPECT_EQ(levelStarts, 1);
        EXPECT_EQ(DataLevel::index(), c.indexAfter);
        // After the loss seven stones were waiting, so an empty tray shows the level began afresh.
        EXPECT_TRUE(queue()->stones().empty());
    }
}

TEST_F(QuickInput, ABoardTapDuringTheBackHideRecordsNothingAndNoPopupOpensOverHome) {
    enum class Back { Button, Escape };
    for (Back back : {Back::Button, Back::Escape}) {
        SCOPED_TRACE(back == Back::Button ? "the back button" : "Escape");
        DataLevel::index(4);
        // Three stones are a single triple: with two collected, the third would win the level.
        Build(RowLayout(3));
        StepSeconds(0.5);
        ASSERT_TRUE(ControlsShown());
        std::vector<Stone*> stones = FreeStones();
        ASSERT_EQ(stones.size(), 3u);
        Tap(stones[0]);
        Tap(stones[1]);
        StepSeconds(0.5);
        homeStarts = 0;
        if (back == Back::Button)
            TapButton("Back");
        else
            Key(KeyCode::Escape);
        ConfirmLeave();
        // The last stone of the triple, tapped once the question has gone, while the controls hide.
        ASSERT_TRUE(StepUntil([] { return Top() == nullptr; }, 1));
        // Without this the tap could come after the hide had finished, and the refusal would show
        // nothing about the hide itself.
        ASSERT_TRUE(ControlsShown());
        Tap(stones[2]);
        EXPECT_FALSE(stones[2]->isCollected());
        // Long enough for a result popup to appear if the tap had counted.
        StepSeconds(2.5);
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(Top(), nullptr) << "a result popup opened over home";
        EXPECT_EQ(homeStarts, 1);
        EXPECT_TRUE(HomeShown());
        EXPECT_EQ(DataLevel::index(), 4);
        // Back in the level by Play.
        TapButton("Play");
        // Ends the round on the level screen, where the Escape round has to begin.
        StepSeconds(1);
        EXPECT_TRUE(ControlsShown());
    }
}

TEST_F(QuickInput, EscapeJustAfterPlayOpensNoQuitQuestionOverTheLevel) {
    DataLevel::index(3);
    TapButton("Back");
    ConfirmLeave();
    StepSeconds(1);
    ASSERT_TRUE(HomeShown());
    // At 60 frames a second Escape comes at once, after about 0.08 s and after 0.2 s.
    for (int frames : {0, 5, 12}) {
        SCOPED_TRACE(frames);
        levelStarts = 0;
        TapButton("Play");
        Step(frames);
        Key(KeyCode::Escape);
        StepSeconds(1);
        EXPECT_EQ(Top(), nullptr) << "the quit question opened over the level";
        EXPECT_EQ(levelStarts, 1);
        EXPECT_TRUE(ControlsShown());
        // Returns home, both for the next round's Play and for the last check after the loop.
        TapButton("Back");
        ConfirmLeave();
        StepSeconds(1);
    }
    // On the home screen itself Escape still asks.
    Key(KeyCode::Escape);
    StepSeconds(0.5);
    // Shows that the key does work here, so the empty results above are not due to a dead key.
    EXPECT_NE(Top(), nullptr);
}

TEST_F(QuickInput, TheRewardPopupOnlyClosesByItsClaim) {
    DataCurrency::coin().value(0);
    WinTheStageLevel();
    ASSERT_TRUE(StepUntil([] { return Showing<Game::LevelResultWinReward>() != nullptr; }));
    Popup* reward = Top();
    // Outlasts the 0.3 s opening, so what follows tests the open popup and not the block on input
    // during its opening.
    StepSeconds(0.5);
    ASSERT_TRUE(reward->isOpened());
    Key(KeyCode::Escape);
    TapAt({10, 10});  // the backdrop, beside the panel
    StepSeconds(0.5);
    ASSERT_EQ(Top(), reward) << "closed without paying";
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 0);
    EXPECT_EQ(DataLevel::rewardPending(), 50);
    TapButton("Claim");
    // Read right after the press: the coins are added and the debt cleared without waiting for the
    // popup to close.
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 50);
    EXPECT_EQ(DataLevel::rewardPending(), 0);
}

TEST_F(QuickInput, AStageRewardNotClaimedWhenTheGameEndedIsOfferedAtEachStartUntilClaimed) {
    enum class End { DuringTheCelebration, WithTheRewardPopupUp };
    for (End end : {End::DuringTheCelebration, End::WithTheRewardPopupUp}) {
        SCOPED_TRACE(end == End::DuringTheCelebration ? "ended during the celebration" : "ended at the reward");
        DataCurrency::coin().value(10);
        // Stores the 10 coins so that the restarts below read a known balance, also in the second
        // round, which follows one that ended at 60.
        DataCurrency::Save();
        WinTheStageLevel();
        if (end == End::DuringTheCelebration)
            StepSeconds(2);
        else
            ASSERT_TRUE(StepUntil([] { return Showing<Game::LevelResultWinReward>() != nullptr; }));
        ASSERT_EQ(DataCurrency::coin().value(), 10);

        // Twice unclaimed: the files keep it owed.
        for (int start = 0; start < 2; ++start) {
            Restart(false);
            Listen();
            StepSeconds(0.5);
            ASSERT_NE(Showing<Game::LevelResultWinReward>(), nullptr) << "start " << start;
            EXPECT_EQ(Named<Text>("Count")->text(), "+50");
            EXPECT_TRUE(HomeShown());
            // The win itself is kept although its reward is unclaimed: the index has moved from 2
            // to 3.
            EXPECT_EQ(DataLevel::index(), 3);
            EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 10);
        }
        TapButton("Claim");
        EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 60);
        StepSeconds(0.6);
        EXPECT_EQ(Top(), nullptr);

        // A third start after the claim: the balance must stay at 10 + 50 = 60, with no new offer.
        Restart(false);
        Listen();
        StepSeconds(0.5);
        EXPECT_EQ(Top(), nullptr) << "offered again once claimed";
        EXPECT_FLOAT_EQ(DataCurrency::coin().value(), 60);
        EXPECT_EQ(DataLevel::index(), 3);
        // Leaves home so that the next round wins its level from the level screen.
        TapButton("Play");
        StepSeconds(1);
    }
}

}  // namespace
