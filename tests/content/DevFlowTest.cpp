/*
 * Checks the flow around a board: the level opened at start, the move to the next level after a
 * win, and the keys that fire boosters. Results are posted straight on the bus, so no test has to
 * play a level to its end. Keys go through the same enable events as the boosters, which is what
 * the tests count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/assets/Resources.h"
#include "game/Data/DataLevel.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Factory/FactoryLevel.h"
#include "game/Logic/Level/LevelConfig.h"

namespace {

using namespace PlayTest;
using Game::BoosterType;

class DevFlowTest : public PlayFixture {};

TEST_F(DevFlowTest, TheSceneOpensTheCurrentLevel) {
    EXPECT_GT(level()->stoneCount(), 0);
    EXPECT_FALSE(FreeStones().empty());
}

TEST_F(DevFlowTest, AWinMovesOnToTheNextLayoutASecondLaterAndSavesIt) {
    std::vector<Stone*> first;
    for (const Ptr<Stone>& s : level()->stones()) first.push_back(s.get());
    QorFramework::StaticBus<Game::EventLevelResult>::Post(Game::EventLevelResult(true));
    // A late loss of the same level changes nothing.
    QorFramework::StaticBus<Game::EventLevelResult>::Post(Game::EventLevelResult(false));
    // The move is due after one second: at 0.9 s the old index must still stand, and at 1.1 s the
    // new one.
    StepSeconds(0.9);
    EXPECT_EQ(Game::DataLevel::index(), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Game::DataLevel::index(), 1);
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/QorFramework/Game.DataLevel"));
    // The board is the second layout's, built anew.
    std::string error;
    // Parsed separately from the board, so the stone count to compare with comes from the layout
    // file itself.
    auto second = Game::LevelConfig::Parse(*Resources::LoadText(Game::FactoryLevel::configs()[1]), error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(level()->stoneCount(), second->stoneCount());
    for (const Ptr<Stone>& s : level()->stones())
        EXPECT_EQ(std::find(first.begin(), first.end(), s.get()), first.end());
    // Two more seconds show that the one win moves the index once and the late loss starts
    // nothing.
    StepSeconds(2);
    EXPECT_EQ(Game::DataLevel::index(), 1);
}

TEST_F(DevFlowTest, KeysFireTheBoostersWhileTheyAreEnabled) {
    Build(RowLayout(21));
    Tap(FreeStones().front());
    // One stone waits, so Match takes two more. The triple no longer waits but is still shrinking
    // in the queue's list, hence 0 ids and 3 stones.
    Key(KeyCode::M);
    EXPECT_EQ(QueueIds().size(), 0u);
    EXPECT_EQ(queue()->stones().size(), 3u);

    enables.clear();
    Key(KeyCode::S);
    // A second shuffle is not fired while the first is in flight.
    Key(KeyCode::S);
    EXPECT_EQ(enables, (std::vector<std::pair<BoosterType, bool>>{{BoosterType::Shuffle, false}}));
    StepSeconds(Game::FactoryConfig::stoneAnimationShuffleDuration() + 0.1);
    Key(KeyCode::S);
    EXPECT_EQ(enables.back(), (std::pair<BoosterType, bool>{BoosterType::Shuffle, false}));
    // The three posts are false for the first shuffle, true when its flights end and false for the
    // last key press.
    EXPECT_EQ(enables.size(), 3u);
}

TEST_F(DevFlowTest, KeysDoNothingAfterTheResult) {
    Build(RowLayout(21));
    Stone* stone = FreeStones().front();
    Tap(stone);
    QorFramework::StaticBus<Game::EventLevelResult>::Post(Game::EventLevelResult(false));
    // Before the result, U would have returned the stone to the board and M would have added two
    // more, so one collected stone in the queue shows that both keys were ignored.
    Key(KeyCode::U);
    Key(KeyCode::M);
    EXPECT_TRUE(stone->isCollected());
    EXPECT_EQ(queue()->stones().size(), 1u);
}

}  // namespace
