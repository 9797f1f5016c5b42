#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Level/LevelConfig.h"
#include "engine/platform/Prng.h"
#include "board/Solver/SolverAnalysis.h"

using namespace Game;

namespace {

// Two layers of a 3 x 3 block and three stones on it, and two columns of twelve stones.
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
    std::vector<SolverAnalysis::Level> levels;
    std::string error;
    for (const auto& [text, difficult] : {std::pair{block, 2}, std::pair{column, 40}, std::pair{column, 0}}) {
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
    EXPECT_EQ(lastDone, 120);
    EXPECT_EQ(lastTotal, 120);
    options.threads = 4;
    EXPECT_EQ(SolverAnalysis::Run(levels, options, Streams()), alone);
    ASSERT_EQ(alone.size(), 3u);
    for (const auto& t : alone) EXPECT_EQ(t.winnable + t.unwinnable + t.unknown, 40);
    // The spread columns are never won, the side-by-side ones always.
    EXPECT_EQ(alone[1].unwinnable, 40);
    EXPECT_EQ(alone[1].bot, 0);
    EXPECT_EQ(alone[2].winnable, 40);
    EXPECT_EQ(alone[2].bot, 40);
}

}  // namespace
