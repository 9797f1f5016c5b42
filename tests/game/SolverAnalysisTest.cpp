#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Level/LevelConfig.h"
#include "engine/platform/Prng.h"
#include "board/Solver/SolverAnalysis.h"

using namespace Game;

namespace {

// Two layers of a 3 x 3 block and three stones on it, two columns of twelve stones, and one
// column of fifteen.
std::vector<SolverAnalysis::Level> Levels() {
    std::string block = R"({"layers":[{"index":0,"stones":[)";
    for (int i = 0; i < 9; ++i)
        block.append(i ? "," : "").append("{\"x\":").append(std::to_string(i % 3)).append(",\"y\":")
            .append(std::to_string(i / 3)).append("}");
    block += R"(]},{"index":1,"stones":[{"x":0.5,"y":0.5},{"x":1.5,"y":0.5},{"x":0.5,"y":1.5}]}]})";
    std::string column = R"({"layers":[)";
    for (int i = 0; i < 12; ++i)
        column.append(i ? "," : "").append("{\"index\":").append(std::to_string(i))
            .append(",\"stones\":[{\"x\":0,\"y\":0},{\"x\":2,\"y\":0}]}");
    column += "]}";
    std::string single = R"({"layers":[)";
    for (int i = 0; i < 15; ++i)
        single.append(i ? "," : "").append("{\"index\":").append(std::to_string(i)).append(",\"stones\":[{\"x\":0,\"y\":0}]}");
    single += "]}";
    std::vector<SolverAnalysis::Level> levels;
    std::string error;
    for (const auto& [text, difficult] :
         {std::pair{block, 2}, std::pair{column, 40}, std::pair{column, 0}, std::pair{single, 10}}) {
        auto config = LevelConfig::ParsePlayable(text, error);
        EXPECT_TRUE(config) << error;
        if (config) levels.push_back({"test", *config, 7, difficult});
    }
    return levels;
}

SolverAnalysis::Streams Streams() {
    return [](uint64_t seed) -> SolverAnalysis::Stream {
        return [prng = Engine::Prng(seed)]() mutable { return prng(); };
    };
}

TEST(SolverAnalysisTest, TheThreadsDoNotChangeTheMeasure) {
    const std::vector<SolverAnalysis::Level> levels = Levels();
    SolverAnalysis::Options options;
    options.deals = 40;
    options.seed = 4;
    options.threads = 1;
    long long lastDone = -1, lastTotal = 0;
    options.progress = [&](long long done, long long total) {
        lastDone = done;
        lastTotal = total;
    };
    const auto alone = SolverAnalysis::Run(levels, options, Streams());
    EXPECT_EQ(lastDone, 4 * 40);
    EXPECT_EQ(lastTotal, 4 * 40);
    options.threads = 4;
    EXPECT_EQ(SolverAnalysis::Run(levels, options, Streams()), alone);
    ASSERT_EQ(alone.size(), 4u);
    for (const auto& t : alone) EXPECT_EQ(t.winnable + t.unwinnable + t.unknown, 40);
    // Every deal of the small block is won, by both bots.
    EXPECT_EQ(alone[0].winnable, 40);
    EXPECT_EQ(alone[0].bot, 40);
    EXPECT_EQ(alone[0].botBoosters, 40);
    // The spread columns are never won, not even with boosters; the side-by-side ones always.
    EXPECT_EQ(alone[1].unwinnable, 40);
    EXPECT_EQ(alone[1].bot, 0);
    EXPECT_EQ(alone[1].botBoosters, 0);
    EXPECT_EQ(alone[2].winnable, 40);
    EXPECT_EQ(alone[2].bot, 40);
    EXPECT_EQ(alone[2].botBoosters, 40);
    // One column is played in one order, and these deals fill the tray on the way down: nobody wins
    // them as dealt and an Undo only brings the same stone back, but a Shuffle deals the column anew
    // and saves some.
    EXPECT_EQ(alone[3].winnable, 0);
    EXPECT_EQ(alone[3].bot, 0);
    EXPECT_GT(alone[3].botBoosters, 0);
}

}  // namespace
