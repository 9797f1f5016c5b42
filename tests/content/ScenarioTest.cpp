#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "game/Data/DataLevel.h"

namespace {

using namespace PlayTest;

class Scenario : public PlayFixture {};

int Scored(const Game::Level* level) {
    int n = 0;
    for (const Ptr<Stone>& s : level->stones()) n += s->isScored() ? 1 : 0;
    return n;
}

TEST_F(Scenario, TheBotClearsTheFirstLevels) {
    for (int index : {0, 1, 2}) {
        Game::DataLevel::index(index);
        QorFramework::StaticBus<Game::EventLevelStart>::Post();
        Step();
        results.clear();
        const int stones = level()->stoneCount();
        ASSERT_GT(stones, 0);

        PlayBot bot(*this, PlayBot::Aim::Win);
        int moves = bot.Play();
        EXPECT_EQ(moves, stones) << "level " << index + 1;
        EXPECT_EQ(bot.missed(), 0) << "level " << index + 1;
        EXPECT_EQ(Scored(level()), stones) << "level " << index + 1;
        // Clearing the board is a win, posted once while the last triple still vanishes; the tray
        // is empty once it has, and a second after the win the next level opens.
        EXPECT_EQ(results, std::vector<bool>{true}) << "level " << index + 1;
        StepSeconds(0.9);
        EXPECT_TRUE(queue()->stones().empty()) << "level " << index + 1;
        StepSeconds(0.3);
        EXPECT_EQ(Game::DataLevel::index(), index + 1);
        EXPECT_EQ(Scored(level()), 0) << "the next board is fresh";
    }
}

TEST_F(Scenario, TheBotPlaysIntoALossAndTheLevelIsBuiltAgain) {
    Build(RowLayout(21));
    std::vector<Stone*> before;
    for (const Ptr<Stone>& s : level()->stones()) before.push_back(s.get());

    PlayBot bot(*this, PlayBot::Aim::Lose);
    bot.Play();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    std::vector<int> waiting = QueueIds();
    EXPECT_EQ(waiting.size(), 7u);
    for (int id : waiting) EXPECT_EQ(std::count(waiting.begin(), waiting.end(), id), 1);

    // A second after the loss the dev flow starts the same level again, with an empty tray.
    StepSeconds(0.8);
    EXPECT_EQ(QueueIds().size(), 7u);
    StepSeconds(0.3);
    EXPECT_EQ(Game::DataLevel::index(), 0);
    EXPECT_TRUE(queue()->stones().empty());
    for (const Ptr<Stone>& s : level()->stones()) {
        EXPECT_FALSE(s->isCollected());
        EXPECT_EQ(std::find(before.begin(), before.end(), s.get()), before.end());
    }
    Stone* free = FreeStones().front();
    Tap(free);
    EXPECT_TRUE(free->isCollected());
}

}  // namespace
