#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/Level/LevelConfig.h"
#include "game/Data/LevelDataDefaults.h"

namespace {

// The built-in tuning sheet is stored over the records on a first run, so it must carry the
// measured tuning the records start from; otherwise the first run would undo the curve.
TEST(ShippedTuning, TheBuiltInSheetNamesEachLevelsMeasuredTuning) {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/tuning/RemoteCSVLevelConfig.json");
    nlohmann::json sheet = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(sheet.is_discarded());
    const auto& configs = sheet.at("_configs");
    ASSERT_EQ(static_cast<int>(configs.size()), Game::LevelDataDefaults::count());
    for (int k = 0; k < Game::LevelDataDefaults::count(); ++k) {
        Game::LevelData measured = Game::LevelDataDefaults::For(k);
        EXPECT_EQ(configs[static_cast<size_t>(k)].at("variant").get<int>(), measured.variant()) << "level " << k + 1;
        EXPECT_EQ(configs[static_cast<size_t>(k)].at("difficult").get<int>(), measured.difficult()) << "level " << k + 1;
    }
}

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each layout names its level's tuning, the one source: the built-in table, the built-in sheet
// and the measured curve in play order must say the same, and a listed layout without tuning is
// refused here by name (as by `triotiles-levels check`). make_level_tuning.py writes the first
// two; `triotiles-levels analyze` the curve.
TEST(ShippedTuning, TheLayoutsAreTheOneSourceOfEachLevelsTuning) {
    const nlohmann::json list = nlohmann::json::parse(ReadSource("ScriptableObjectSingletons/Game.FactoryLevel.json"));
    const nlohmann::json sheet = nlohmann::json::parse(ReadSource("tuning/RemoteCSVLevelConfig.json"));
    const auto& paths = list.at("_configs");
    const auto& configs = sheet.at("_configs");
    // The curve: a header, then per level "level,layout,variant,difficult,...".
    std::vector<std::vector<std::string>> curve;
    std::istringstream csv(ReadSource("../docs/levels/levels.csv"));
    std::string line;
    std::getline(csv, line);
    while (std::getline(csv, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        curve.push_back(cells);
    }
    const size_t n = paths.size();
    EXPECT_EQ(static_cast<size_t>(Game::LevelDataDefaults::count()), n) << "run tools/levels/make_level_tuning.py";
    EXPECT_EQ(configs.size(), n) << "run tools/levels/make_level_tuning.py";
    EXPECT_EQ(curve.size(), n) << "measure again with triotiles-levels analyze (docs/levels/README.md)";
    for (size_t k = 0; k < n; ++k) {
        const std::string path = paths[k].get<std::string>();
        SCOPED_TRACE("level " + std::to_string(k + 1) + ", " + path);
        std::string error;
        const std::optional<Game::LevelConfig> layout = Game::LevelConfig::Parse(ReadSource(path), error);
        ASSERT_TRUE(layout) << error;
        ASSERT_EQ(layout->TuningProblems(), std::vector<std::string>{});
        const Game::LevelConfig::Tuning own = *layout->tuning;
        const Game::LevelData table = Game::LevelDataDefaults::For(static_cast<int>(k));
        EXPECT_EQ(table.variant(), own.variant);
        EXPECT_EQ(table.difficult(), own.difficult);
        if (k < configs.size()) {
            EXPECT_EQ(configs[k].at("variant").get<int>(), own.variant);
            EXPECT_EQ(configs[k].at("difficult").get<int>(), own.difficult);
        }
        if (k < curve.size()) {
            ASSERT_GE(curve[k].size(), 4u);
            EXPECT_EQ(curve[k][1], path);
            EXPECT_EQ(curve[k][2], std::to_string(own.variant));
            EXPECT_EQ(curve[k][3], std::to_string(own.difficult));
        }
    }
}

}  // namespace
