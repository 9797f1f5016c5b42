/*
 * Checks the solver's verdicts against the running game. The board the game has built is turned
 * into a solver board and solved; a winning order is then tapped stone by stone, while a board
 * judged unwinnable is played by a bot. Both tests finish by comparing the outcomes gathered in
 * `results` with the verdict.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Data/DataLevel.h"
#include "board/Solver/Solver.h"
#include "board/Solver/SolverBoard.h"
#include "game/Logic/Level/LevelSolverBoard.h"
#include "PlayBot.h"
#include "PlayFixture.h"

namespace {

using namespace PlayTest;

class SolverReplay : public PlayFixture {
public:
    // A small screen: the taps only need the stones' places.
    SolverReplay() : PlayFixture({180, 320}) {}

protected:
    // Starts the shipped level `index` with the given tuning, as the game starts a level.
    void StartLevel(int index, int variant, int difficult) {
        Game::DataLevel::index(index);
        Game::LevelData& data = Game::DataLevel::Get(index);
        data.variant(variant);
        data.difficult(difficult);
        QorFramework::StaticBus<Game::EventLevelStart>::Post();
        Step(2);
        // Drops anything recorded up to here, so the outcomes compared later come from this
        // level's play alone.
        results.clear();
    }
};

// `index` counts from zero: 15 runs as the case named Level16.
struct ReplayCase {
    int index, variant, difficult;
};

// Each case on a fresh game: a won level's popup would cover the next board.
class SolverReplayWin : public SolverReplay, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(SolverReplayWin, AWinningOrderTappedInTheGameWinsTheLevel) {
    const ReplayCase& c = GetParam();
    StartLevel(c.index, c.variant, c.difficult);
    const Game::SolverBoard board = Game::LevelSolverBoard::FromLevel(*level());
    ASSERT_EQ(board.stoneCount(), level()->stoneCount());
    const Game::Solver::Result result = Game::Solver::Solve(board);
    ASSERT_EQ(result.answer, Game::Solver::Answer::Winnable);
    ASSERT_EQ(static_cast<int>(result.order.size()), board.stoneCount());
    // The order holds positions in `level()->stones()`, so solver and level must number the stones
    // alike. The number in a failure message is that position, not the count of taps made.
    for (int index : result.order) {
        Stone* stone = level()->stones()[static_cast<size_t>(index)].get();
        ASSERT_TRUE(IsFree(stone)) << "tap " << index;
        Tap(stone);
        ASSERT_TRUE(stone->isCollected()) << "tap " << index;
        if (!results.empty()) break;
    }
    StepSeconds(0.5);
    EXPECT_EQ(results, std::vector<bool>{true});
    for (const Ptr<Stone>& s : level()->stones()) EXPECT_TRUE(s->isScored());
}

INSTANTIATE_TEST_SUITE_P(Game, SolverReplayWin,
                         ::testing::Values(ReplayCase{15, 9, 6}, ReplayCase{29, 16, 20}, ReplayCase{49, 16, 60}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.index + 1); });

TEST_F(SolverReplay, ABoardProvenLostIsLostInTheGame) {
    // Two columns of twelve stones dealt far apart: seven kinds wait before any pair shows.
    std::string layout = "{\"layers\":[";
    // One layer per pass with a stone at x 0 and x 2, so 12 layers give 24 stones.
    for (int i = 0; i < 12; ++i)
        layout += std::string(i ? "," : "") + "{\"index\":" + std::to_string(i) +
                  ",\"stones\":[{\"x\":0,\"y\":0},{\"x\":2,\"y\":0}]}";
    layout += "]}";
    // The tuning goes on the current level's data before the board is built from the layout.
    Game::LevelData& data = Game::DataLevel::Get(Game::DataLevel::index());
    data.variant(7);
    data.difficult(40);
    Build(layout);
    EXPECT_EQ(Game::Solver::Solve(Game::LevelSolverBoard::FromLevel(*level())).answer,
              Game::Solver::Answer::Unwinnable);
    // The bot aims to win, so the loss is not one it was asked for.
    PlayBot bot(*this, PlayBot::Aim::Win);
    bot.Play();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(QueueIds().size(), 7u);
}

}  // namespace
