#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "E2eSupport.h"

namespace {

using E2e::TempDir;

std::string Levels(const std::string& args) {
    return E2e::Program(TRIO_LEVELS_PATH) + " " + args;
}

// The tool run from the source tree, where "assets" names the shipped levels.
std::string LevelsAtRoot(const std::string& args) {
    return "cd '" + std::string(TRIO_SOURCE_ASSETS) + "/..' && " + Levels(args);
}

// The layout the game ships as level `number` (1-based), as FactoryLevel lists it.
std::string ShippedLayout(int number) {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/ScriptableObjectSingletons/Game.FactoryLevel.json");
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    return "assets/" + list.at("_configs").at(static_cast<size_t>(number - 1)).get<std::string>();
}

std::string Captured(const std::string& command, const TempDir& dir, int& status) {
    status = E2e::Run(command, dir);
    return E2e::OutputOf(dir);
}

// A level number and the file that level ships build, solve and measure the same board with the
// level's own tuning; a file no level ships is refused until it is given one.
TEST(LevelsTool, ALevelAndItsFileAreTunedAlikeAndOtherFilesNeedATuning) {
    TempDir dir;
    const std::string file = ShippedLayout(7);
    int status = 0;
    for (const char* command : {"show", "solve"}) {
        SCOPED_TRACE(command);
        const std::string byNumber = Captured(LevelsAtRoot(std::string(command) + " 7 --seed 3"), dir, status);
        EXPECT_EQ(status, 0) << byNumber;
        const std::string byFile =
            Captured(LevelsAtRoot(std::string(command) + " '" + file + "' --seed 3"), dir, status);
        EXPECT_EQ(status, 0) << byFile;
        EXPECT_EQ(byFile, byNumber);
    }
    const std::string shown = Captured(LevelsAtRoot("show 7 --seed 3"), dir, status);
    EXPECT_NE(shown.find("(level 7)"), std::string::npos) << shown;
    // An override still wins over the level's own tuning.
    const std::string overridden = Captured(LevelsAtRoot("show 7 --seed 3 --variant 8 --difficult 1"), dir, status);
    EXPECT_NE(overridden.find("variant 8, difficult 1"), std::string::npos) << overridden;

    // A copy of the same layout is no shipped level.
    std::filesystem::copy_file(std::string(TRIO_SOURCE_ASSETS) + "/../" + file, dir.File("copy.json"));
    for (const std::string command : {"show", "solve", "analyze --deals 2 --threads 1"}) {
        SCOPED_TRACE(command);
        const std::string copy = " '" + dir.File("copy.json") + "'";
        const std::string refused = Captured(LevelsAtRoot(command + copy), dir, status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(refused.find("no shipped level has this layout"), std::string::npos) << refused;
        const std::string tuned = Captured(LevelsAtRoot(command + copy + " --variant 9 --difficult 10"), dir, status);
        EXPECT_EQ(status, 0) << tuned;
    }
    const std::string none = Captured(LevelsAtRoot("show 100000"), dir, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(none.find("there is no level 100000"), std::string::npos) << none;
}

// `analyze` measures a level alike whether named by number, by file or among others, shows its
// progress and plots both bots and the traps.
TEST(LevelsTool, AnalyzeMeasuresALevelAsItsOwnAndPlotsBothBots) {
    TempDir dir;
    int status = 0;
    const std::string csvFirst = dir.File("first.csv"), csvSecond = dir.File("second.csv");
    const std::string svg = dir.File("curve.svg");
    const std::string run = Captured(
        LevelsAtRoot("analyze 6-7 --deals 6 --threads 2 --csv '" + csvFirst + "' --svg '" + svg + "'"), dir, status);
    ASSERT_EQ(status, 0) << run;
    EXPECT_NE(run.find("analyze: 12/12 deals"), std::string::npos) << run;
    EXPECT_NE(run.find("player%"), std::string::npos) << run;
    const std::string alone = Captured(
        LevelsAtRoot("analyze '" + ShippedLayout(7) + "' --deals 6 --threads 1 --csv '" + csvSecond + "'"), dir, status);
    ASSERT_EQ(status, 0) << alone;
    auto lines = [](const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const auto first = lines(csvFirst), second = lines(csvSecond);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(first[0].find("player_rate,traps_per_deal,losing_tap_share"), std::string::npos) << first[0];
    EXPECT_EQ(second[1], first[2]);
    EXPECT_EQ(second[1].rfind("7,", 0), 0u) << second[1];
    std::ifstream plot(svg);
    const std::string picture(std::istreambuf_iterator<char>(plot), {});
    for (const char* curve : {"player-like bot", "sees every kind, no boosters", "traps per deal"})
        EXPECT_NE(picture.find(curve), std::string::npos) << curve;
}

// `show` builds only what `check` passes, and both say plainly what is wrong.
TEST(LevelsTool, ShowAndCheckRefuseTheSameLayoutsInTheSameWords) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* json;  // null: the path is a folder, which `check` reads as a folder of layouts
        const char* says;
    };
    // The wide case has stones from x 0 to x 9, and the last one adds its own unit: 9 - 0 + 1 =
    // 10.
    const Case cases[] = {
        {"three-on-one", R"({"layers":[{"stones":[{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}]}]})",
         "position (0, 0) in layer 0 occurs 3 times\n"},
        {"wide", R"({"layers":[{"stones":[{"x":0,"y":0},{"x":4,"y":0},{"x":9,"y":0}]}]})", "10 units wide"},
        {"folder", nullptr, ": is a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(std::string(c.name) + ".json");
        if (c.json)
            dir.Write(std::string(c.name) + ".json", c.json);
        else
            std::filesystem::create_directory(file);
        // Each run overwrites out.log, so its output is read before the next command starts.
        for (const char* command : {"show", "check"}) {
            SCOPED_TRACE(command);
            if (!c.json && std::string(command) == "check") continue;
            EXPECT_EQ(E2e::Run(Levels(std::string(command) + " '" + file + "'"), dir), 1);
            const std::string log = E2e::OutputOf(dir);
            EXPECT_NE(log.find(c.says), std::string::npos) << log;
            // Three stones on one position must be reported by their count, with no message about
            // a pair as well.
            EXPECT_EQ(log.find("occurs twice"), std::string::npos) << log;
        }
        std::filesystem::remove_all(file);
    }
}

// A shipped level carries its tuning: `check` refuses a layout without one, naming the file,
// and passes it once it names its tuning.
TEST(LevelsTool, CheckRefusesALayoutWithoutTuning) {
    TempDir dir;
    const std::string stones = R"("layers":[{"stones":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}])";
    dir.Write("level_061.json", "{" + stones + "}");
    EXPECT_EQ(E2e::Run(Levels("check '" + dir.File("level_061.json") + "'"), dir), 1);
    const std::string log = E2e::OutputOf(dir);
    EXPECT_NE(log.find("level_061.json: no tuning: the layout names no \"variant\" and \"difficult\""),
              std::string::npos)
        << log;
    dir.Write("level_061.json", R"({"variant":9,"difficult":0,)" + stones + "}");
    EXPECT_EQ(E2e::Run(Levels("check '" + dir.File("level_061.json") + "'"), dir), 0) << E2e::OutputOf(dir);
}

}  // namespace
