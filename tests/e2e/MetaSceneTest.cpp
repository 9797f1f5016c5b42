#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "E2eRecords.h"
#include "E2eSupport.h"

namespace {

using Engine::Color;

// 1080 x 1920 screenshots: one pixel per canvas unit, the origin of the canvas at (540, 960).
constexpr int kCentreX = 540, kCentreY = 960;
// Loading takes 1.5 s to fill and 0.35 s to fade; the home screen shows in 0.4 s.
constexpr int kHomeShownFrame = 150;

struct Point {
    int x, y;
};
// A canvas point (y up, from the centre) in pixels from the top-left.
constexpr Point FromCentre(int x, int y) {
    return {kCentreX + x, kCentreY - y};
}
// Play, beside its label.
constexpr Point kPlay = FromCentre(-240, -170);
constexpr Point kTilesetsButton{kCentreX - 110, 1920 - 300};
constexpr Point kSettingsButton{kCentreX + 310, 1920 - 300};

const Color kAccent{0.26f, 0.52f, 0.96f};
const Color kToggleOn{0.30f, 0.73f, 0.42f};
const Color kGreen{0.30f, 0.73f, 0.42f};
const Color kGold{0.98f, 0.76f, 0.18f};
const Color kWhite{1, 1, 1};
const Color kFace{0.96f, 0.93f, 0.87f};

std::string ReadLog(const E2e::TempDir& dir) {
    std::ifstream in(dir.File("out.log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Color At(const std::string& png, Point p) {
    auto c = E2e::PixelAt(png, p.x, p.y);
    EXPECT_TRUE(c) << "no pixel at " << p.x << ", " << p.y << " of " << png;
    return c.value_or(Color{-1, -1, -1});
}

std::string Describe(Color c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

// Keeps the run's screenshots where TRIO_E2E_KEEP_SHOTS points, for a look by eye.
void Keep(const std::string& shot, const std::string& name) {
    if (const char* keep = std::getenv("TRIO_E2E_KEEP_SHOTS")) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(shot, std::string(keep) + "/" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

std::string Tap(int frame, Point p) {
    return "@" + std::to_string(frame) + " tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// Level 1 on the reference screen: a diamond of 13 stones 204 pixels apart around (540, 781),
// four stones on it where four of them meet, and one on top in the middle. Each stone is looked at
// on its face beside its icon (about 143 pixels wide), where no stone above covers it; the middle
// stone of the bottom layer is wholly covered and left out.
struct StoneSpot {
    Point at;
    bool free;
};
constexpr StoneSpot kLevelOneStones[] = {
    // The top stone.
    {{460, 781}, true},
    // The four under it, each covered at one corner.
    {{358, 679}, false},
    {{562, 634}, false},
    {{358, 883}, false},
    {{562, 928}, false},
    // The bottom layer: only its four tips are uncovered.
    {{460, 373}, true},
    {{52, 781}, true},
    {{868, 781}, true},
    {{460, 1189}, true},
    {{256, 577}, false},
    {{460, 532}, false},
    {{664, 532}, false},
    {{256, 781}, false},
    {{824, 781}, false},
    {{256, 985}, false},
    {{460, 1030}, false},
    {{664, 1030}, false},
};
// "Got it" on the first level's how-to-play popup.
constexpr Point kGotIt{kCentreX, kCentreY + 470};
const Color kBlocked{0.59f, 0.62f, 0.67f};

TEST(MetaScene, ANewPlayerGoesFromTheLoadingBarStraightIntoLevelOne) {
    E2e::TempDir dir;
    const std::string loading = dir.File("loading.png"), level = dir.File("level.png"),
                      board = dir.File("board.png");
    const std::string script = dir.Write("tutorial.txt", Tap(155, kGotIt));
    ASSERT_EQ(E2e::RunApp("--frames 240 --input '" + script + "' --screenshot-at 40:'" + loading +
                              "' --screenshot-at 150:'" + level + "' --screenshot-at 240:'" + board + "'",
                          dir),
              0)
        << ReadLog(dir);
    Keep(loading, "loading");
    Keep(level, "level1");
    Keep(board, "level1_board");
    // The bar has filled from its left end, not yet to its right end.
    EXPECT_TRUE(E2e::Near(At(loading, FromCentre(-330, -300)), kAccent)) << Describe(At(loading, FromCentre(-330, -300)));
    EXPECT_TRUE(E2e::Near(At(loading, FromCentre(330, -300)), kWhite));
    // No Play button where home would have it, and the loading popup has gone.
    EXPECT_FALSE(E2e::Near(At(level, kPlay), kAccent));
    EXPECT_FALSE(E2e::Near(At(level, FromCentre(-330, -300)), kAccent)) << "the loading popup has gone";
    // Once the how-to-play popup is closed: every stone of level 1, the free ones plain, the covered
    // ones in the blocked tint.
    for (const StoneSpot& stone : kLevelOneStones) {
        const Color seen = At(board, stone.at);
        EXPECT_TRUE(E2e::Near(seen, stone.free ? kFace : kBlocked, 0.05f))
            << (stone.free ? "free" : "covered") << " stone at " << stone.at.x << ", " << stone.at.y << ": "
            << Describe(seen);
    }
}

TEST(MetaScene, APlayerOnLevelFourSeesHomeAndPlayStartsTheLevel) {
    E2e::TempDir dir;
    E2e::StoreRecords(dir, 3, 1234);
    const std::string home = dir.File("home.png"), level = dir.File("level.png");
    const std::string script = dir.Write("play.txt", Tap(kHomeShownFrame + 5, kPlay));
    ASSERT_EQ(E2e::RunApp("--frames 230 --input '" + script + "' --screenshot-at " +
                              std::to_string(kHomeShownFrame) + ":'" + home + "' --screenshot-at 230:'" + level + "'",
                          dir),
              0)
        << ReadLog(dir);
    Keep(home, "home");
    Keep(level, "level4");
    EXPECT_TRUE(E2e::Near(At(home, kPlay), kAccent)) << Describe(At(home, kPlay));
    EXPECT_FALSE(E2e::Near(At(level, kPlay), kAccent)) << "home has hidden";
    // The board of level 4 stands where home's backdrop was: some stone face near the middle.
    E2e::Png board(level);
    ASSERT_TRUE(board.loaded());
    bool stone = false;
    for (int y = 500; y < 1300 && !stone; y += 8)
        for (int x = 200; x < 880 && !stone; x += 8) stone = E2e::Near(board.At(x, y).value(), kFace, 0.06f);
    EXPECT_TRUE(stone);
}

// Where the settings popup puts its music switch: the panel is centred (four rows of settings:
// music, sound, vibration, language), a row taller for each of the privacy and credits rows and
// another in development builds (the debug row).
#ifdef QOR_DEVELOPMENT
constexpr int kSettingsHeight = 1250 + 3 * 150;
#else
constexpr int kSettingsHeight = 1250 + 2 * 150;
#endif
constexpr Point kMusicToggle{kCentreX + 380 - 130, kCentreY - kSettingsHeight / 2 + 190 + 155};

TEST(MetaScene, SettingsOpensAndTheMusicSwitchTurnsOff) {
    E2e::TempDir dir;
    E2e::StoreRecords(dir, 3);
    const std::string open = dir.File("settings.png"), off = dir.File("off.png");
    const std::string script = dir.Write(
        "settings.txt", Tap(kHomeShownFrame, kSettingsButton) + Tap(kHomeShownFrame + 40, kMusicToggle));
    ASSERT_EQ(E2e::RunApp("--frames 220 --input '" + script + "' --screenshot-at " +
                              std::to_string(kHomeShownFrame + 35) + ":'" + open + "' --screenshot-at 220:'" + off +
                              "'",
                          dir),
              0)
        << ReadLog(dir);
    Keep(open, "settings");
    Keep(off, "settings_off");
    // The switch's left half: green while on, its white knob once off.
    const Point left{kMusicToggle.x - 50, kMusicToggle.y};
    EXPECT_TRUE(E2e::Near(At(open, left), kToggleOn)) << Describe(At(open, left));
    EXPECT_TRUE(E2e::Near(At(off, left), kWhite)) << Describe(At(off, left));
}

// The tile-set list: rows 290 high from the top of the view, 24 apart; the badge in each row's
// right-hand corner.
constexpr int kListTop = kCentreY - 1300 / 2 + 190 + 10;
constexpr Point BadgeOfRow(int row) {
    return {kCentreX + 410 - 130, kListTop + row * (290 + 24) + 145 + 30};
}

TEST(MetaScene, TheTilesetScreenBuysASetAndTheBoardShowsIt) {
    // The same level with and without the purchase: the stones' icons must differ.
    auto run = [](bool buy, std::string& list, std::string& level, E2e::TempDir& dir) {
        E2e::StoreRecords(dir, 3, 600);
        list = dir.File("list.png");
        level = dir.File("level.png");
        std::string script = Tap(kHomeShownFrame, kTilesetsButton);
        if (buy) script += Tap(kHomeShownFrame + 40, BadgeOfRow(1));
        script += "@" + std::to_string(kHomeShownFrame + 80) + " key Escape\n";
        script += Tap(kHomeShownFrame + 120, kPlay);
        ASSERT_EQ(E2e::RunApp("--frames 360 --input '" + dir.Write("buy.txt", script) + "' --screenshot-at " +
                                  std::to_string(kHomeShownFrame + 70) + ":'" + list + "' --screenshot-at 360:'" +
                                  level + "'",
                              dir),
                  0)
            << ReadLog(dir);
    };
    E2e::TempDir plainDir, boughtDir;
    std::string plainList, plainLevel, boughtList, boughtLevel;
    run(false, plainList, plainLevel, plainDir);
    run(true, boughtList, boughtLevel, boughtDir);
    Keep(plainList, "tilesets");
    Keep(boughtList, "tilesets_bought");
    Keep(boughtLevel, "level4_animals");

    EXPECT_TRUE(E2e::Near(At(plainList, BadgeOfRow(0)), kGreen)) << "the first set is in use";
    EXPECT_TRUE(E2e::Near(At(plainList, {BadgeOfRow(1).x + 60, BadgeOfRow(1).y}), kGold)) << "the second has a price";
    EXPECT_TRUE(E2e::Near(At(boughtList, BadgeOfRow(1)), kGreen)) << Describe(At(boughtList, BadgeOfRow(1)));
    EXPECT_FALSE(E2e::Near(At(boughtList, BadgeOfRow(0)), kGreen)) << "the first set is no longer in use";

    E2e::Png plain(plainLevel), bought(boughtLevel);
    ASSERT_TRUE(plain.loaded() && bought.loaded());
    int differing = 0;
    for (int y = 500; y < 1300; y += 10)
        for (int x = 200; x < 880; x += 10)
            if (!E2e::Near(plain.At(x, y).value(), bought.At(x, y).value(), 0.05f)) ++differing;
    EXPECT_GT(differing, 50) << "the stones show other icons";
}

// The credits row below the privacy row: the list starts under the title, the four switches (880)
// and a gap.
constexpr int kButtonRowsTop = kCentreY - kSettingsHeight / 2 + 190 + 880 + 30;
constexpr Point kCreditsRow{kCentreX, kButtonRowsTop + 150 + 75};

// Credits opens a scrolling popup over the settings; a drag moves its text up, and the bottom
// line (the version) comes into view.
TEST(MetaScene, CreditsOpenFromTheSettingsAndScroll) {
    E2e::TempDir dir;
    E2e::StoreRecords(dir, 3);
    const std::string top = dir.File("credits.png"), scrolled = dir.File("scrolled.png");
    const int open = kHomeShownFrame + 40;
    std::string script = Tap(kHomeShownFrame, kSettingsButton) + Tap(open, kCreditsRow);
    // A slow drag from near the bottom of the list to near its top.
    auto pointer = [&](int frame, const char* what, int y) {
        script += '@';
        script += std::to_string(frame);
        script += what;
        script += std::to_string(y);
        script += '\n';
    };
    for (int i = 0; i <= 10; ++i) pointer(open + 50 + i * 2, i == 0 ? " down 540 " : " move 540 ", 1500 - i * 80);
    pointer(open + 74, " up 540 ", 700);
    ASSERT_EQ(E2e::RunApp("--frames 340 --input '" + dir.Write("credits.txt", script) + "' --screenshot-at " +
                              std::to_string(open + 45) + ":'" + top + "' --screenshot-at 340:'" + scrolled + "'",
                          dir),
              0)
        << ReadLog(dir);
    Keep(top, "credits");
    Keep(scrolled, "credits_scrolled");
    const std::string log = ReadLog(dir);
    EXPECT_EQ(log.find("credits.txt"), std::string::npos) << "the credits file must be found: " << log;

    E2e::Png a(top), b(scrolled);
    ASSERT_TRUE(a.loaded() && b.loaded());
    // The panel (white) covers the middle of the screen, over the settings.
    EXPECT_TRUE(E2e::Near(a.At(kCentreX - 400, kCentreY).value(), kWhite)) << Describe(a.At(kCentreX - 400, kCentreY).value());
    // Some of the text's rows changed as it moved; the panel's title above the list stayed.
    int moved = 0;
    for (int y = 400; y < 1500; y += 6)
        for (int x = 150; x < 930; x += 6)
            if (!E2e::Near(a.At(x, y).value(), b.At(x, y).value(), 0.05f)) ++moved;
    EXPECT_GT(moved, 100) << "the list did not scroll";
    for (int x = 400; x < 680; x += 4)
        EXPECT_TRUE(E2e::Near(a.At(x, 380).value(), b.At(x, 380).value(), 0.02f)) << "the title moved at " << x;
}

}  // namespace
