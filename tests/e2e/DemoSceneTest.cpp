/*
 * Plays a scene in a separate headless run of the game and judges it by the colours at fixed
 * points of its screenshots, or by the exit code alone. Each test has its own temporary folder for
 * scripts, saves and pictures, and reads results once the run has exited. Taps use the 1080 x 1920
 * reference canvas and probes 540 x 960 pixels, so tap coordinates are halved to compare the two.
 */
#include <gtest/gtest.h>

#include "E2eSupport.h"

namespace {

using Engine::Color;

const Color kLampOff{0.9f, 0.2f, 0.2f};
const Color kLampOn{0.2f, 0.75f, 0.3f};
const Color kBackground{0.93f, 0.95f, 0.98f};

// Points in 540 x 960 screenshots, from the top-left.
struct Probe {
    const char* what;
    int x, y;
};
constexpr Probe kLamp{"lamp", 120, 830};
constexpr Probe kBackgroundPoint{"background", 20, 460};
constexpr Probe kStoneFace{"stone face", 270, 300};
constexpr Probe kProgress{"progress bar, filled part", 100, 150};
constexpr Probe kProgressRest{"progress bar, empty part", 440, 150};

// A missing pixel fails the test here; the -1 colour returned then is too far from the colours
// compared for Near to match it.
Color At(const std::string& png, Probe p) {
    auto c = E2e::PixelAt(png, p.x, p.y);
    EXPECT_TRUE(c) << "no pixel at " << p.what << " in " << png;
    return c.value_or(Color{-1, -1, -1});
}

TEST(DemoScene, TappingTheButtonTurnsTheLampGreen) {
    E2e::TempDir dir;
    // The button's centre is (660, 1660) on the 1080 x 1920 reference canvas.
    std::string script = dir.Write("tap.txt", "@10 tap 660 1660 ref\n");
    std::string before = dir.File("before.png"), after = dir.File("after.png");
    // Frame 8 comes before the tap at frame 10, and frame 20 leaves ten frames for the lamp to
    // change.
    int rc = E2e::RunApp("--scene 1 --size 540x960 --frames 20 --input '" + script + "' --screenshot-at 8:'" + before +
                             "' --screenshot-at 20:'" + after + "'",
                         dir);
    ASSERT_EQ(rc, 0);

    EXPECT_TRUE(E2e::Near(At(before, kLamp), kLampOff));
    EXPECT_TRUE(E2e::Near(At(after, kLamp), kLampOn));
    EXPECT_TRUE(E2e::Near(At(before, kBackgroundPoint), kBackground));
    // The world sprites and the overlay images are drawn where they belong.
    Color stone = At(before, kStoneFace);
    EXPECT_GT(stone.r, 0.85f);
    EXPECT_GT(stone.r, stone.b);
    EXPECT_TRUE(E2e::Near(At(before, kProgress), Color{0.26f, 0.52f, 0.96f}));
    EXPECT_FALSE(E2e::Near(At(before, kProgressRest), Color{0.26f, 0.52f, 0.96f}));
}

TEST(DemoScene, ATapOutsideTheButtonChangesNothing) {
    E2e::TempDir dir;
    // In screenshot pixels this is (50, 500), well away from the button's centre at (330, 830).
    std::string script = dir.Write("tap.txt", "@5 tap 100 1000 ref\n");
    std::string shot = dir.File("shot.png");
    ASSERT_EQ(E2e::RunApp("--scene 1 --size 540x960 --frames 12 --input '" + script + "' --screenshot-at 12:'" + shot + "'",
                          dir),
              0);
    EXPECT_TRUE(E2e::Near(At(shot, kLamp), kLampOff));
}

TEST(App, RejectsBadOptionsAndUnknownScenes) {
    E2e::TempDir dir;
    EXPECT_EQ(E2e::RunApp("--frames nope", dir), 2);
    EXPECT_EQ(E2e::RunApp("--scene 99 --frames 1", dir), 2);
    std::string script = dir.Write("bad.txt", "@1 wiggle 1 2\n");
    EXPECT_EQ(E2e::RunApp("--frames 1 --input '" + script + "'", dir), 2);
    // Good options in the same folder exit with 0, so the 2s above come from the options and the
    // script.
    EXPECT_EQ(E2e::RunApp("--frames 2", dir), 0);
}

}  // namespace
