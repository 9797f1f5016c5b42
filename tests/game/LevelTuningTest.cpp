#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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

}  // namespace
