#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "E2eSupport.h"
#include "content/Level/LevelScreen.h"

namespace {

using Engine::Color;
using Game::LevelScreen;

// 540 x 960 screenshots: half a pixel per unit of the 1080-wide level canvas.
constexpr int kWidth = 540, kHeight = 960;
constexpr float kCanvasToPixels = kWidth / 1080.0f;
const Color kFace{0.96f, 0.93f, 0.87f};
const Color kSlot{0.78f, 0.85f, 0.93f};

// Level 1's 5 x 5 bounds fitted into the board region (at most the largest stone size): a layout
// point in pixels from the top-left.
struct Point {
    int x, y;
};
Point BoardPoint(float x, float y) {
    float regionWidth = kWidth - 2 * LevelScreen::kSideMargin * kCanvasToPixels;
    float regionHeight = kHeight - (LevelScreen::kTopBand + LevelScreen::kBottomBand) * kCanvasToPixels;
    float ppu = std::min({regionWidth / 5, regionHeight / 5, LevelScreen::kStoneSizeMax * kCanvasToPixels});
    float centreY = LevelScreen::kTopBand * kCanvasToPixels + regionHeight / 2;
    return {static_cast<int>(std::lround(kWidth / 2.0f + x * ppu)),
            static_cast<int>(std::lround(centreY + y * ppu))};
}
// A point of the stone standing in tray slot `slot`, `dx`, `dy` stone widths off its centre.
Point TrayPoint(int slot, float dx, float dy) {
    float spacing = LevelScreen::kSlotSpacing * LevelScreen::kTrayScale * kCanvasToPixels;
    float cx = kWidth / 2.0f + (static_cast<float>(slot) - (LevelScreen::kSlotCount - 1) / 2.0f) * spacing;
    float cy = kHeight - LevelScreen::kTrayCentreY * kCanvasToPixels;
    float stone = 60 * LevelScreen::kTrayScale * kCanvasToPixels;
    return {static_cast<int>(std::lround(cx + dx * stone)), static_cast<int>(std::lround(cy + dy * stone))};
}

Color At(const std::string& png, Point p) {
    auto c = E2e::PixelAt(png, p.x, p.y);
    EXPECT_TRUE(c) << "no pixel at " << p.x << ", " << p.y;
    return c.value_or(Color{-1, -1, -1});
}

// On the first level Enter closes the tutorial, the free stone at (2, 0) is tapped into the
// tray, and the U key leaves it there: Undo opens at level 2.
TEST(PlayScene, ATapSendsAStoneToTheTrayAndUndoWaitsForLevelTwo) {
    E2e::TempDir dir;
    Point stone = BoardPoint(2, 0);
    std::string script =
        dir.Write("play.txt", "@140 key Return\n@175 tap " + std::to_string(stone.x) + " " + std::to_string(stone.y) +
                                  "\n@215 key U\n");
    std::string before = dir.File("before.png"), inTray = dir.File("tray.png"), after = dir.File("after.png");
    // Level 1 stands once the loading popup has gone (1.5 s to fill, 0.35 s to fade); its
    // tutorial opens over it.
    ASSERT_EQ(E2e::RunApp("--size 540x960 --frames 255 --input '" + script + "' --screenshot-at 172:'" + before +
                              "' --screenshot-at 210:'" + inTray + "' --screenshot-at 255:'" + after + "'",
                          dir),
              0);

    Point face = BoardPoint(2 + 0.42f, 0.2f);
    Point trayFace = TrayPoint(0, 0.42f, 0.2f);
    EXPECT_TRUE(E2e::Near(At(before, face), kFace, 0.06f));
    EXPECT_TRUE(E2e::Near(At(before, trayFace), kSlot, 0.06f));

    EXPECT_FALSE(E2e::Near(At(inTray, face), kFace, 0.1f));
    EXPECT_TRUE(E2e::Near(At(inTray, trayFace), kFace, 0.06f));
    EXPECT_TRUE(E2e::Near(At(inTray, TrayPoint(1, 0.42f, 0.2f)), kSlot, 0.06f));

    EXPECT_FALSE(E2e::Near(At(after, face), kFace, 0.1f));
    EXPECT_TRUE(E2e::Near(At(after, trayFace), kFace, 0.06f));
}

}  // namespace
