#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/Data/LevelDataDefaults.h"
#include "board/Level/LevelConfig.h"
#include "board/Solver/SolverAnalysis.h"
#include "engine/platform/Prng.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ShippedLayouts() {
    const nlohmann::json list = nlohmann::json::parse(
        Read(std::string(TRIO_SOURCE_ASSETS) + "/ScriptableObjectSingletons/Game.FactoryLevel.json"), nullptr, false);
    std::vector<std::string> out;
    if (list.is_object() && list.contains("_configs"))
        for (const auto& entry : list["_configs"]) out.push_back(entry.get<std::string>());
    return out;
}

// One row of the measured curve (docs/levels/levels.csv, written by `triotiles-levels analyze`).
struct Measured {
    int level = 0, variant = 0, difficult = 0, deals = 0;
    std::string layout;
    double winnable = 0, player = 0;
};

std::vector<Measured> MeasuredCurve() {
    std::istringstream lines(Read(std::string(TRIO_SOURCE_ASSETS) + "/../docs/levels/levels.csv"));
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header;
    for (std::istringstream cells(line); std::getline(cells, line, ',');) header.push_back(line);
    auto column = [&](const char* name) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    std::vector<Measured> out;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        for (std::istringstream row(line); std::getline(row, line, ',');) cells.push_back(line);
        if (cells.size() != header.size()) continue;
        Measured m;
        m.level = std::stoi(cells[column("level")]);
        m.layout = cells[column("layout")];
        m.variant = std::stoi(cells[column("variant")]);
        m.difficult = std::stoi(cells[column("difficult")]);
        m.deals = std::stoi(cells[column("deals")]);
        m.winnable = std::stod(cells[column("winnable_share")]);
        m.player = std::stod(cells[column("player_rate")]);
        out.push_back(m);
    }
    return out;
}

bool Hard(int level) { return level % 5 == 0; }

// The curve measured on the player-like bot keeps its rules (ShippedTuning holds it to the
// layouts and their tuning).
TEST(ShippedCurve, TheMeasuredCurveKeepsItsRules) {
    const std::vector<std::string> layouts = ShippedLayouts();
    const std::vector<Measured> curve = MeasuredCurve();
    ASSERT_EQ(layouts.size(), 200u);
    ASSERT_EQ(curve.size(), layouts.size());
    for (size_t k = 0; k < curve.size(); ++k) {
        const Measured& m = curve[k];
        SCOPED_TRACE("level " + std::to_string(k + 1));
        EXPECT_EQ(m.level, static_cast<int>(k) + 1);
        EXPECT_GE(m.deals, 1000);
        EXPECT_GE(m.winnable, 0.99);
        if (k > 0 && !Hard(m.level) && !Hard(m.level - 1)) {
            EXPECT_LE(std::fabs(m.player - curve[k - 1].player), 0.10) << "a jump from level " << k;
        }
        // Every fifth level is a hard one: below the level before it and the level after it.
        if (Hard(m.level) && k + 1 < curve.size()) {
            EXPECT_LT(m.player, curve[k - 1].player);
            EXPECT_LT(m.player, curve[k + 1].player);
        }
    }
    // The first level, the tutorial's, is won about 19 times in 20: easy, yet not without a
    // choice to get wrong. The last ten, hard ones and rests alike, end the fall at about three in
    // ten.
    EXPECT_GE(curve.front().player, 0.93);
    EXPECT_LE(curve.front().player, 0.97);
    double last = 0;
    for (size_t k = curve.size() - 10; k < curve.size(); ++k) last += curve[k].player / 10;
    EXPECT_GE(last, 0.28);
    EXPECT_LE(last, 0.32);
    // Each block of twenty is harder on average than the one before.
    double previous = 2;
    for (size_t begin = 0; begin < curve.size(); begin += 20) {
        double sum = 0;
        for (size_t k = begin; k < begin + 20; ++k) sum += curve[k].player;
        EXPECT_LT(sum / 20, previous) << "levels " << begin + 1 << " to " << begin + 20;
        previous = sum / 20;
    }
}

// A few levels measured anew at their shipped tuning agree with the curve: it is not stale. The
// deals are the first of those the curve was measured on (a level's deals are keyed by its number).
TEST(ShippedCurve, ASampleOfLevelsMeasuresAsTheCurveSays) {
    const std::vector<std::string> layouts = ShippedLayouts();
    const std::vector<Measured> curve = MeasuredCurve();
    ASSERT_EQ(curve.size(), layouts.size());
    std::vector<Game::SolverAnalysis::Level> sample;
    for (int number : {1, 60, 120, 200}) {
        std::string error;
        auto config =
            Game::LevelConfig::ParsePlayable(Read(std::string(TRIO_SOURCE_ASSETS) + "/" + layouts[number - 1]), error);
        ASSERT_TRUE(config) << layouts[number - 1] << ": " << error;
        const Game::LevelData own = Game::LevelDataDefaults::For(number - 1);
        sample.push_back({layouts[number - 1], *config, own.variant(), own.difficult(), number});
    }
    Game::SolverAnalysis::Options options;
    options.deals = 40;
    options.threads = 4;
    options.traps = false;
    // Only the player-like bot is compared: the solver's own verdict is not needed.
    options.budgetNodes = 1;
    // The re-deal switch as shipped.
    const nlohmann::json config = nlohmann::json::parse(
        Read(std::string(TRIO_SOURCE_ASSETS) + "/ScriptableObjectSingletons/Game.FactoryConfig.json"), nullptr, false);
    ASSERT_TRUE(config.is_object());
    options.redealTries = config.value("_levelDealWinnable", false) ? config.value("_levelDealWinnableTries", 0) : 0;
    options.redealNodes = config.value("_levelDealWinnableNodes", 4000);
    const auto tallies = Game::SolverAnalysis::Run(sample, options, [](uint64_t seed) -> Game::SolverAnalysis::Stream {
        return [prng = Engine::Prng(seed)]() mutable { return prng(); };
    });
    for (size_t i = 0; i < sample.size(); ++i) {
        SCOPED_TRACE(sample[i].name);
        const double rate = static_cast<double>(tallies[i].player) / options.deals;
        EXPECT_NEAR(rate, curve[static_cast<size_t>(sample[i].number - 1)].player, 0.18);
    }
    EXPECT_GT(static_cast<double>(tallies.front().player - tallies.back().player) / options.deals, 0.35);
}

}  // namespace
