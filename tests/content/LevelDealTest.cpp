#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <tuple>
#include <vector>

#include "ContentFixture.h"
#include "engine/platform/Prng.h"
#include "engine/platform/SecureRandom.h"
#include "board/Level/LevelConfig.h"
#include "board/Solver/Solver.h"
#include "board/Solver/SolverBoard.h"
#include "game/Logic/Level/LevelSolverBoard.h"

using namespace Game;

namespace {

std::string ShippedLayout(const std::string& name) {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/levels/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The strong bytes from a seeded stream, as `triotiles-levels show --seed` draws them.
void SeedDeals(uint64_t seed) {
    auto prng = std::make_shared<Engine::Prng>(seed);
    Engine::SecureRandom::SetSource([prng](uint8_t* out, size_t count) {
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((*prng)() >> 56);
    });
}

class LevelDealTest : public GameTests::ContentFixture {
protected:
    void SwitchOn(int nodes = 4000, int tries = 3) {
        WriteAsset("FactoryConfig", "{\"_levelDealWinnable\": true, \"_levelDealWinnableNodes\": " +
                                        std::to_string(nodes) + ", \"_levelDealWinnableTries\": " +
                                        std::to_string(tries) + "}");
    }
    int Redeals() {
        int n = 0;
        for (const std::string& line : logged)
            if (line.find("dealing again") != std::string::npos) ++n;
        return n;
    }
};

struct Dealt {
    int layer;
    float x, y;
    int id;
    bool operator==(const Dealt&) const = default;
};

std::vector<Dealt> Deal(const SolverBoard& board) {
    std::vector<Dealt> out;
    for (const auto& s : board.stones) out.push_back({s.layer, s.x, s.y, s.id});
    return out;
}

TEST_F(LevelDealTest, WithTheSwitchOffASeedDealsWhatItAlwaysDealt) {
    // level_007 with seed 3, 12 kinds, difficulty 3: the board as the game dealt it before the
    // solver existed, in board order.
    const std::vector<Dealt> before = {
        {1, -1, 0, 10}, {1, 2, 1, 5}, {1, -2, -1, 10}, {1, -2, 1, 10}, {1, -2, 0, 11}, {1, -1, -1, 5},
        {1, 0, 1, 5}, {1, 0, 0, 1}, {1, 1, 0, 11}, {1, 0, -1, 11}, {1, 1, 1, 7}, {1, 2, -1, 1},
        {1, 1, -1, 1}, {1, 2, 0, 8}, {1, -1, 1, 7}, {0, 1.5, -1, 7}, {0, 0.5, -1, 2}, {0, -2.5, -1, 8},
        {0, -1.5, 0, 8}, {0, -0.5, 0, 6}, {0, 1.5, 0, 2}, {0, -2.5, 0, 2}, {0, -1.5, -1, 9},
        {0, 0.5, 1, 6}, {0, -0.5, -1, 6}, {0, 1.5, 1, 4}, {0, 0.5, 0, 9}, {0, -2.5, 1, 9},
        {0, 2.5, -1, 0}, {0, -0.5, 1, 4}, {0, 2.5, 1, 4}, {0, 2.5, 0, 0}, {0, -1.5, 1, 0}};
    SeedDeals(3);
    ASSERT_TRUE(Build(ShippedLayout("level_007.json"), 12, 3));
    EXPECT_EQ(Deal(LevelSolverBoard::FromLevel(level())), before);
}

TEST_F(LevelDealTest, TheBoardModelIsTheBoardTheGameBuilds) {
    struct Case {
        const char* layout;
        int variant, difficult;
        uint64_t seed;
    };
    for (const Case& c : {Case{"level_007.json", 12, 3, 3}, Case{"level_027.json", 16, 20, 8},
                          Case{"level_060.json", 9, 5, 11}, Case{"level_047.json", 7, 60, 2}}) {
        SCOPED_TRACE(c.layout);
        SeedDeals(c.seed);
        ASSERT_TRUE(Build(ShippedLayout(c.layout), c.variant, c.difficult));
        const SolverBoard built = LevelSolverBoard::FromLevel(level());
        std::string error;
        auto config = LevelConfig::Parse(ShippedLayout(c.layout), error);
        ASSERT_TRUE(config) << error;
        Engine::Prng prng(c.seed);
        auto modelled = SolverBoard::FromLayout(*config, c.variant, c.difficult,
                                                [&prng] { return static_cast<uint8_t>(prng() >> 56); });
        ASSERT_TRUE(modelled);
        ASSERT_EQ(Deal(built), Deal(*modelled));
        for (size_t i = 0; i < built.stones.size(); ++i) {
            auto a = built.stones[i].blockers, b = modelled->stones[i].blockers;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b) << "stone " << i;
        }
    }
}

// Two columns of twelve stones, each over the next. Spread far (difficulty 40) the first stone
// of every triple is in the top four storeys and its partners below them, so seven kinds wait in
// the tray before a pair shows: every deal is lost. Side by side (difficulty 0) every deal is won.
std::string Lid() {
    std::vector<std::vector<std::pair<float, float>>> layers(12, {{0.0f, 0.0f}, {2.0f, 0.0f}});
    return GameTests::Layout(layers);
}

// Whether the board's ids follow the dealing rule over its order.
bool FollowsTheDealingRule(const std::vector<int>& ids, int difficult) {
    const size_t s = static_cast<size_t>((difficult + 1) / 2), t = static_cast<size_t>(difficult / 2);
    std::vector<size_t> left(ids.size());
    std::iota(left.begin(), left.end(), size_t{0});
    while (!left.empty()) {
        std::vector<int> triple;
        for (size_t position : {size_t{0}, s, t}) {
            if (left.empty()) return false;
            const size_t at = std::min(position, left.size() - 1);
            triple.push_back(ids[left[at]]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (triple[0] != triple[1] || triple[1] != triple[2]) return false;
    }
    return true;
}

TEST_F(LevelDealTest, ALostDealIsDealtAgainOnTheSamePlacesByTheSameRule) {
    SwitchOn(4000, 3);
    ASSERT_TRUE(Build(Lid(), 7, 40));
    // Never winnable: three re-deals (counted by their developer lines), and the last is kept.
    if (kDevelopmentLog) {
        EXPECT_EQ(Redeals(), 3);
    }
    const SolverBoard board = LevelSolverBoard::FromLevel(level());
    EXPECT_EQ(Solver::Solve(board).answer, Solver::Answer::Unwinnable);
    std::map<std::tuple<int, float, float>, int> places;
    std::map<int, int> counts;
    std::vector<int> ids;
    for (const auto& s : board.stones) {
        ++places[{s.layer, s.x, s.y}];
        ++counts[s.id];
        ids.push_back(s.id);
    }
    EXPECT_EQ(places.size(), 24u);
    // Eight triples of seven kinds: one kind twice.
    EXPECT_EQ(counts.size(), 7u);
    for (const auto& [id, n] : counts) EXPECT_TRUE(n == 3 || n == 6) << "id " << id << " dealt " << n;
    EXPECT_TRUE(FollowsTheDealingRule(ids, 40));
    // Top layer first, two stones a layer.
    for (size_t i = 0; i < board.stones.size(); ++i) EXPECT_EQ(board.stones[i].layer, 11 - static_cast<int>(i / 2));
}

class DealKept : public LevelDealTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// A deal the solver wins, or cannot decide within the budget, stays: the board is the one the
// plain rule deals for the seed.
TEST_P(DealKept, AsThePlainRuleDealtIt) {
    const auto [difficult, nodes] = GetParam();
    SwitchOn(nodes, 3);
    SeedDeals(5);
    ASSERT_TRUE(Build(Lid(), 7, difficult));
    EXPECT_EQ(Redeals(), 0);
    std::string error;
    auto config = LevelConfig::Parse(Lid(), error);
    ASSERT_TRUE(config) << error;
    Engine::Prng prng(5);
    auto plain = SolverBoard::FromLayout(*config, 7, difficult, [&prng] { return static_cast<uint8_t>(prng() >> 56); });
    ASSERT_TRUE(plain);
    EXPECT_EQ(Deal(LevelSolverBoard::FromLevel(level())), Deal(*plain));
}

// Difficulty 0 deals triples side by side in the top row: winnable. At 40 the deal is lost, but
// two positions are too few to prove it.
INSTANTIATE_TEST_SUITE_P(Deals, DealKept, ::testing::Values(std::make_tuple(0, 4000), std::make_tuple(40, 2)));

}  // namespace
