#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Prng.h"
#include "board/Level/LevelConfig.h"
#include "board/Solver/SolverBoard.h"
#include "board/Solver/SolverPlayerBot.h"
#include "board/Solver/SolverPosition.h"

using namespace Game;

namespace {

LevelDealer::ByteSource Bytes(Engine::Prng& prng) {
    return [&prng] { return static_cast<uint8_t>(prng() >> 56); };
}

SolverBoard Dealt(const std::string& layout, int variant, int difficult, uint64_t seed) {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/levels/" + layout, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto config = LevelConfig::ParsePlayable(text.str(), error);
    EXPECT_TRUE(config) << layout << ": " << error;
    Engine::Prng prng(seed);
    std::optional<SolverBoard> board =
        config ? SolverBoard::FromLayout(*config, variant, difficult, Bytes(prng)) : std::nullopt;
    return board ? *board : SolverBoard();
}

SolverPlayerBot::Result Play(const SolverBoard& board, double slipRate, uint64_t seed) {
    Engine::Prng prng(seed);
    SolverPlayerBot::Options options;
    options.slipRate = slipRate;
    return SolverPlayerBot::Play(board, options, Bytes(prng));
}

TEST(SolverPlayerBotTest, ItSeesAStoneUnlessTheStonesOnItHideEveryQuarter) {
    // A stone at (0, 0) under stones of the layer above at the given offsets.
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> above;
        bool sees;
    };
    const Case cases[] = {
        {"free", {}, true},
        {"one corner", {{0.5f, 0.5f}}, true},
        {"the right half", {{0.5f, 0}}, true},
        {"three corners", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}}, true},
        {"four corners", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}, false},
        {"right in the middle", {{0, 0}}, false},
        {"both halves", {{-0.5f, 0}, {0.5f, 0}}, false},
        {"top and bottom", {{0, -0.5f}, {0, 0.5f}}, false},
        {"the left half and two right corners", {{-0.5f, 0}, {0.5f, -0.5f}, {0.5f, 0.5f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolverBoard board;
        board.stones.push_back({});
        for (auto [x, y] : c.above) {
            SolverBoard::Stone s;
            s.layer = 1;
            s.x = x;
            s.y = y;
            board.stones.push_back(s);
            board.stones[0].blockers.push_back(board.stoneCount() - 1);
        }
        board.Link();
        SolverPosition position(board, 7);
        EXPECT_EQ(SolverPlayerBot::Sees(position, 0), c.sees);
        // Once the stones on it are taken it is free, and in sight.
        for (int s = 1; s < board.stoneCount(); ++s) position.Take(s);
        EXPECT_TRUE(SolverPlayerBot::Sees(position, 0));
    }
}

// The bot decides on what is in sight: the kinds under stones it cannot see may be dealt any other
// way, and every tap it makes before one of those stones comes into sight stays the same.
TEST(SolverPlayerBotTest, HiddenKindsPermutedPlayTheSameTapsUntilTheyComeIntoSight) {
    int compared = 0, laterDiffer = 0;
    for (const char* layout : {"level_060.json", "level_200.json", "level_101.json"}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(layout) + " seed " + std::to_string(seed));
            const SolverBoard board = Dealt(layout, 16, 45, seed);
            ASSERT_GT(board.stoneCount(), 0);
            const SolverPlayerBot::Result original = Play(board, 0.05, seed + 100);
            ASSERT_GE(original.taps.size(), 6u);
            for (size_t k : {size_t{0}, original.taps.size() / 3, original.taps.size() * 2 / 3}) {
                // The stones still hidden after k taps.
                SolverPosition position(board, 7);
                for (size_t i = 0; i < k; ++i) position.Take(original.taps[i]);
                std::vector<int> hidden;
                for (int s = 0; s < board.stoneCount(); ++s)
                    if (!position.IsTaken(s) && !SolverPlayerBot::Sees(position, s)) hidden.push_back(s);
                if (hidden.size() < 2) continue;
                // Their kinds dealt among them anew, turned by one so that kinds do move.
                std::vector<int> ids;
                for (int s : hidden) ids.push_back(board.stones[static_cast<size_t>(s)].id);
                Engine::Prng shuffle(seed * 7 + k);
                for (size_t m = ids.size(); m >= 2; --m) std::swap(ids[shuffle.Below(m)], ids[m - 1]);
                std::rotate(ids.begin(), ids.begin() + 1, ids.end());
                SolverBoard permuted = board;
                for (size_t i = 0; i < hidden.size(); ++i)
                    permuted.stones[static_cast<size_t>(hidden[i])].id = ids[i];
                const SolverPlayerBot::Result replay = Play(permuted, 0.05, seed + 100);
                // Taps 0..k are decided before any of those stones is in sight.
                const size_t same = std::min(k + 1, original.taps.size());
                ASSERT_GE(replay.taps.size(), same) << "after " << k << " taps";
                EXPECT_TRUE(std::equal(original.taps.begin(), original.taps.begin() + static_cast<long>(same),
                                       replay.taps.begin()))
                    << "after " << k << " taps";
                ++compared;
                laterDiffer += replay.taps != original.taps;
            }
        }
    }
    EXPECT_GE(compared, 20);
    // The kinds moved do matter once they show: the comparison is not of games that never change.
    EXPECT_GT(laterDiffer, 0);
}

TEST(SolverPlayerBotTest, ItSlipsAtItsRateAndASeedRepeatsAGame) {
    struct Case {
        double rate, low, high;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0.05, 0.04, 0.06}, Case{0.25, 0.22, 0.28}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.rate);
        long long taps = 0, slips = 0;
        for (uint64_t deal = 0; deal < 200; ++deal) {
            const SolverBoard board = Dealt("level_062.json", 9, 10, deal);
            const SolverPlayerBot::Result r = Play(board, c.rate, deal);
            taps += static_cast<long long>(r.taps.size());
            slips += r.slips;
            if (deal < 5) {
                const SolverPlayerBot::Result again = Play(board, c.rate, deal);
                EXPECT_EQ(again.taps, r.taps);
                EXPECT_EQ(again.won, r.won);
            }
        }
        ASSERT_GT(taps, 1000);
        const double share = static_cast<double>(slips) / static_cast<double>(taps);
        EXPECT_GE(share, c.low);
        EXPECT_LE(share, c.high);
    }
}

TEST(SolverPlayerBotTest, CarefulPlayWinsWhatSlipsLose) {
    // The same deals: without slips the bot wins more than with one tap in four gone astray.
    int careful = 0, slipping = 0;
    for (uint64_t deal = 0; deal < 40; ++deal) {
        const SolverBoard board = Dealt("level_060.json", 13, 30, deal);
        careful += Play(board, 0, deal).won;
        slipping += Play(board, 0.25, deal).won;
    }
    EXPECT_GT(careful, 20);
    EXPECT_LT(slipping, careful - 6);
}

}  // namespace
