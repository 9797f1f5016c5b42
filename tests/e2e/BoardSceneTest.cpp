#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "content/Level/LevelScreen.h"
#include "engine/platform/Application.h"
#include "engine/testing/Testing.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "game/Data/DataLevel.h"

namespace {

using Engine::Color;

// 540 x 960 screenshots: the reference aspect, so one canvas unit of the level screen is half a
// pixel whichever way the canvas matches.
constexpr int kWidth = 540, kHeight = 960;
constexpr float kCanvasToPixels = kWidth / 1080.0f;

// Where the level screen shows a board: its bounds fitted into the board region and centred.
struct BoardFit {
    float pixelsPerUnit, regionCentreY;

    BoardFit(float boundsWidth, float boundsHeight) {
        using Game::LevelScreen;
        float regionWidth = kWidth - 2 * LevelScreen::kSideMargin * kCanvasToPixels;
        float regionHeight = kHeight - (LevelScreen::kTopBand + LevelScreen::kBottomBand) * kCanvasToPixels;
        // A small board stops growing at the largest stone size.
        pixelsPerUnit = std::min({regionWidth / boundsWidth, regionHeight / boundsHeight,
                                  LevelScreen::kStoneSizeMax * kCanvasToPixels});
        regionCentreY = LevelScreen::kTopBand * kCanvasToPixels + regionHeight / 2;
    }
    // A layout point (y down) of a board centred on the origin, in pixels from the top-left.
    std::pair<int, int> ScreenOf(float x, float y) const {
        return {static_cast<int>(std::lround(kWidth / 2.0f + x * pixelsPerUnit)),
                static_cast<int>(std::lround(regionCentreY + y * pixelsPerUnit))};
    }
};

// The ivory stone face, a little below the middle of the stone, where the probes look.
const Color kFace{0.96f, 0.93f, 0.87f};

Color BlockedTint() {
    std::ifstream in(std::string(TRIO_SOURCE_ASSETS) + "/ScriptableObjectSingletons/Game.FactoryConfig.json");
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    const auto& c = config["_stoneBlockedColor"];
    return {c.value("r", 0.0f), c.value("g", 0.0f), c.value("b", 0.0f)};
}

// Stores a DataLevel record with `index` in the run's data folder, as a previous run would.
void StoreLevelIndex(const E2e::TempDir& dir, int index) {
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath(dir.path + "/data");
    {
        Engine::Testing engine;
        Game::DataLevel::index(index);
        Game::DataLevel::Save();
    }
    QorFramework::QorStatics::ResetAll();
    Engine::Application::persistentDataPath("");
}

std::string ReadLog(const E2e::TempDir& dir) {
    std::ifstream in(dir.File("out.log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each probe looks at a stone's face a little right of and below its middle, clear of its icon
// and, in these layouts, of the stones above it.
struct Probe {
    const char* what;
    float x, y;  // the stone's centre in layout units
    bool blocked;
};

struct LevelShot {
    const char* name;
    int index;
    // The board's bounds as built, all centred on the origin here.
    float boundsWidth, boundsHeight;
    std::vector<Probe> probes;
};

void PrintTo(const LevelShot& c, std::ostream* os) {
    *os << c.name;
}

class BoardScene : public ::testing::TestWithParam<LevelShot> {};

TEST_P(BoardScene, OpensTheStoredLevelWithFreeAndBlockedStonesInTheirColours) {
    const LevelShot& c = GetParam();
    E2e::TempDir dir;
    // A new player is in level 1 once the loading popup has gone, and Enter closes its tutorial;
    // anybody else taps Play on the home screen (the middle of the 540 x 960 screen, 85 pixels
    // down).
    std::string args = "--size 540x960 --frames 180 --input '" + dir.Write("play.txt", "@140 key Return\n") + "'";
    if (c.index > 0) {
        StoreLevelIndex(dir, c.index);
        args = "--size 540x960 --frames 200 --input '" + dir.Write("play.txt", "@150 tap 270 565\n") + "'";
    }
    std::string shot = dir.File("board.png");
    const std::string last = c.index > 0 ? "200" : "180";
    ASSERT_EQ(E2e::RunApp(args + " --screenshot-at " + last + ":'" + shot + "'", dir), 0) << ReadLog(dir);

    const Color blocked = kFace * BlockedTint();
    const BoardFit fit(c.boundsWidth, c.boundsHeight);
    for (const Probe& p : c.probes) {
        auto [x, y] = fit.ScreenOf(p.x + 0.42f, p.y + 0.2f);
        auto pixel = E2e::PixelAt(shot, x, y);
        ASSERT_TRUE(pixel) << p.what;
        Color want = p.blocked ? blocked : kFace;
        EXPECT_TRUE(E2e::Near(*pixel, want, 0.06f))
            << p.what << " at (" << x << ", " << y << "): " << pixel->r << " " << pixel->g << " " << pixel->b
            << " instead of " << want.r << " " << want.g << " " << want.b;
    }
    // Outside the board: the background, not a stone.
    auto corner = E2e::PixelAt(shot, 20, 20);
    ASSERT_TRUE(corner);
    EXPECT_FALSE(E2e::Near(*corner, kFace, 0.1f));

    if (const char* keep = std::getenv("TRIO_E2E_KEEP_SHOTS")) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(shot, std::string(keep) + "/board_" + c.name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board, BoardScene,
    ::testing::Values(
        // Level 1: a diamond with four stones where four meet and one on top in the middle; its
        // right tip and the top stone are free, the stones beside and under the four covered.
        LevelShot{"Level1",
                  0,
                  5,
                  5,
                  {{"free stone at (2, 0)", 2, 0, false},
                   {"free stone at (0, 0) in layer 2", 0, 0, false},
                   {"blocked stone at (0.5, 0.5) in layer 1", 0.5f, 0.5f, true},
                   {"blocked stone at (1, 0) in layer 0", 1, 0, true},
                   {"blocked stone at (1, -1) in layer 0", 1, -1, true}}},
        // Level 6 (level_002): a storey across pairs of a row; the right column shows its right halves.
        LevelShot{"Level6",
                  5,
                  3,
                  3,
                  {{"free stone at (-0.5, 1) in layer 1", -0.5f, 1, false},
                   {"blocked stone at (1, 1) in layer 0", 1, 1, true}}},
        // Level 81 (level_020): a ring of four storeys, each across pairs of the row below.
        LevelShot{"Level81",
                  80,
                  5,
                  7,
                  {{"free stone at (-0.5, -3) in layer 3", -0.5f, -3, false},
                   {"free stone at (0.5, 2) in layer 3", 0.5f, 2, false},
                   {"blocked stone at (1.5, -2) in layer 1", 1.5f, -2, true}}},
        // Level 123 (level_060): five layers on the half-unit grid.
        LevelShot{"Level123",
                  122,
                  7,
                  11,
                  {{"free stone at (0.5, -2) in layer 4", 0.5f, -2, false},
                   {"free stone at (-0.5, 3) in layer 4", -0.5f, 3, false},
                   {"blocked stone at (1, 3.5) in layer 3", 1, 3.5f, true}}}));

// ---- A broken configuration stops the game at start ---------------------------------------

struct BrokenConfig {
    const char* name;
    const char* file;
    const char* text;  // null: the file is left out
    const char* problem;
};

void PrintTo(const BrokenConfig& c, std::ostream* os) {
    *os << c.name;
}

class StartUpCheck : public ::testing::TestWithParam<BrokenConfig> {};

TEST_P(StartUpCheck, ExitsWithOneMessageNamingTheFile) {
    const BrokenConfig& c = GetParam();
    E2e::TempDir dir;
    namespace fs = std::filesystem;
    fs::copy(TRIO_SOURCE_ASSETS, dir.File("assets"), fs::copy_options::recursive);
    std::string file = dir.File("assets/ScriptableObjectSingletons/") + c.file;
    if (c.text)
        dir.Write("assets/ScriptableObjectSingletons/" + std::string(c.file), c.text);
    else
        fs::remove(file);

    EXPECT_EQ(E2e::RunApp("--assets '" + dir.File("assets") + "' --frames 3", dir), 1);
    std::string log = ReadLog(dir);
    EXPECT_NE(log.find("cannot start: " + file), std::string::npos) << log;
    EXPECT_NE(log.find(c.problem), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Board, StartUpCheck,
    ::testing::Values(BrokenConfig{"Unparsable", "Game.FactoryConfig.json",
                                   "{\"_stoneAnimationMoveDuration\": 0.3,", "not valid JSON"},
                      BrokenConfig{"Missing", "Game.FactoryLevel.json", nullptr, "missing"}));

// A misspelt path in a configuration: the files the factories name are loaded at start too.
struct MisspeltPath {
    const char* name;
    const char* file;  // under the assets folder
    const char* path;
    const char* misspelt;
    const char* named;  // the configuration the message names
};

void PrintTo(const MisspeltPath& c, std::ostream* os) {
    *os << c.name;
}

class StartUpPaths : public ::testing::TestWithParam<MisspeltPath> {};

TEST_P(StartUpPaths, ExitNamingTheConfigurationAndThePath) {
    const MisspeltPath& c = GetParam();
    E2e::TempDir dir;
    namespace fs = std::filesystem;
    fs::copy(TRIO_SOURCE_ASSETS, dir.File("assets"), fs::copy_options::recursive);
    const std::string file = dir.File("assets/") + c.file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string edited = text.str();
    const size_t at = edited.find(std::string("\"") + c.path + "\"");
    ASSERT_NE(at, std::string::npos) << c.path << " is not in " << c.file;
    edited.replace(at + 1, std::string(c.path).size(), c.misspelt);
    std::ofstream(file, std::ios::trunc) << edited;

    EXPECT_EQ(E2e::RunApp("--assets '" + dir.File("assets") + "' --frames 3", dir), 1);
    std::string log = ReadLog(dir);
    EXPECT_NE(log.find("cannot start: " + dir.File("assets/") + c.named), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("'") + c.misspelt + "'"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Board, StartUpPaths,
    ::testing::Values(MisspeltPath{"SoundConfiguration", "ScriptableObjectSingletons/Game.FactoryAudio.json",
                                   "audio/configs/level_win", "audio/configs/level_wni",
                                   "ScriptableObjectSingletons/Game.FactoryAudio.json"},
                      MisspeltPath{"SoundClip", "audio/configs/button_click.json", "audio/button_click",
                                   "audio/buton_click", "ScriptableObjectSingletons/Game.FactoryAudio.json"},
                      MisspeltPath{"Layout", "ScriptableObjectSingletons/Game.FactoryLevel.json",
                                   "levels/level_001.json", "levels/levle_001.json",
                                   "ScriptableObjectSingletons/Game.FactoryLevel.json"},
                      MisspeltPath{"TileSetIcon", "ScriptableObjectSingletons/Game.FactorySprite.json",
                                   "sprites/tilesets/fruit/00_apple", "sprites/tilesets/fruit/00_aple",
                                   "ScriptableObjectSingletons/Game.FactorySprite.json"},
                      MisspeltPath{"Template", "ScriptableObjectSingletons/Game.FactoryPrefab.json",
                                   "UINotificationText", "UINotificatonText",
                                   "ScriptableObjectSingletons/Game.FactoryPrefab.json"}));

}  // namespace
