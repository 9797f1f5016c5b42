#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eSupport.h"

namespace {

using Engine::Color;

const Color kBackground{0.93f, 0.95f, 0.98f};
const Color kPanel{1, 1, 1};
const Color kAccent{0.26f, 0.52f, 0.96f};
const Color kAccentSoft{0.86f, 0.91f, 0.99f};
const Color kStar{1.0f, 0.675f, 0.2f};
// Half-black backdrops: over the page, and over the first popup's white panel.
const Color kDimmedPage{0.465f, 0.475f, 0.49f};
const Color kDimmedPanel{0.5f, 0.5f, 0.5f};
const Color kLampOff{0.9f, 0.2f, 0.2f};

// Points in 540 x 960 screenshots, from the top-left (half the reference canvas).
struct Probe {
    const char* what;
    int x, y;
};
constexpr Probe kMargin{"page margin", 10, 480};
constexpr Probe kFirstPanel{"left strip of the first popup's panel", 80, 500};
constexpr Probe kSecondPanel{"left strip of the second popup's panel", 125, 500};
constexpr Probe kTile{"corner of the first tile of the UI group", 87, 347};
constexpr Probe kStarAtRest{"middle of the sequence's star at rest", 270, 565};
constexpr Probe kDemoLamp{"the demo scene's lamp", 120, 830};

// Taps, in reference-canvas points.
const char* kOpen = "870 400 ref";
const char* kAnother = "350 1210 ref";
const char* kClaim = "730 1210 ref";
const char* kToggle = "870 720 ref";
const char* kToDemo = "370 1430 ref";
const char* kReload = "790 1430 ref";
const char* kSpawn = "870 1740 ref";

struct Shot {
    int frame;
    std::string file;
};

class Showcase : public ::testing::Test {
protected:
    // Runs the showcase headless at 540 x 960 for `frames`, with a script, saving the given frames.
    void Run(const std::string& script, int frames, const std::vector<int>& at) {
        std::string args = "--scene 2 --size 540x960 --frames " + std::to_string(frames) + " --input '" +
                           dir.Write("input.txt", script) + "'";
        for (int frame : at) args += " --screenshot-at " + std::to_string(frame) + ":'" + Shot(frame) + "'";
        ASSERT_EQ(E2e::RunApp(args, dir), 0);
    }
    std::string Shot(int frame) const { return dir.File("frame" + std::to_string(frame) + ".png"); }

    Color At(int frame, Probe p) {
        auto c = E2e::PixelAt(Shot(frame), p.x, p.y);
        EXPECT_TRUE(c) << "no pixel at " << p.what << " in frame " << frame;
        return c.value_or(Color{-1, -1, -1});
    }
    ::testing::AssertionResult Shows(int frame, Probe p, Color want) {
        Color got = At(frame, p);
        if (E2e::Near(got, want)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << p.what << " in frame " << frame << " is (" << got.r << ", " << got.g << ", " << got.b
               << "), not (" << want.r << ", " << want.g << ", " << want.b << ")";
    }

    E2e::TempDir dir;
};

TEST_F(Showcase, APopupOpensOverThePageAndASecondOverItTheBackKeyClosesTopFirst) {
    const std::string script =
        std::string("@10 tap ") + kOpen + "\n@45 tap " + kAnother + "\n@80 key Escape\n@100 key Escape\n";
    Run(script, 125, {8, 16, 40, 75, 95, 125});
    EXPECT_TRUE(Shows(8, kMargin, kBackground));
    EXPECT_TRUE(Shows(8, kFirstPanel, kPanel));

    // Opening: the backdrop fades in and the panel is still growing into place.
    Color opening = At(16, kMargin);
    EXPECT_FALSE(E2e::Near(opening, kBackground));
    EXPECT_FALSE(E2e::Near(opening, kDimmedPage));
    EXPECT_FALSE(E2e::Near(At(16, kFirstPanel), kPanel));

    EXPECT_TRUE(Shows(40, kMargin, kDimmedPage));
    EXPECT_TRUE(Shows(40, kFirstPanel, kPanel));

    // The second popup's backdrop dims the first popup.
    EXPECT_TRUE(Shows(75, kFirstPanel, kDimmedPanel));
    EXPECT_TRUE(Shows(75, kSecondPanel, kPanel));

    // The first back press closed the second popup only, the next one the first.
    EXPECT_TRUE(Shows(95, kFirstPanel, kPanel));
    EXPECT_TRUE(Shows(95, kMargin, kDimmedPage));
    EXPECT_TRUE(Shows(125, kMargin, kBackground));
    EXPECT_TRUE(Shows(125, kFirstPanel, kPanel));
}

TEST_F(Showcase, TheKeptPopupOpensAgainAndATapOnItsBackdropClosesIt) {
    const std::string script = std::string("@10 tap ") + kOpen + "\n@40 tap 20 960 ref\n@70 tap " + kOpen +
                               "\n@100 tap 20 960 ref\n";
    Run(script, 130, {38, 65, 95, 130});
    EXPECT_TRUE(Shows(38, kMargin, kDimmedPage));
    EXPECT_TRUE(Shows(65, kMargin, kBackground));
    EXPECT_TRUE(Shows(95, kMargin, kDimmedPage));
    EXPECT_TRUE(Shows(95, kFirstPanel, kPanel));
    EXPECT_TRUE(Shows(130, kMargin, kBackground));
}

TEST_F(Showcase, TheUIGroupPlaysInHidesAndShowsAgain) {
    const std::string script = std::string("@45 tap ") + kToggle + "\n@80 tap " + kToggle + "\n";
    Run(script, 130, {3, 40, 75, 130});
    // It plays in when the scene starts: its first tile is still small and low.
    EXPECT_TRUE(Shows(3, kTile, kPanel));
    EXPECT_TRUE(Shows(40, kTile, kAccentSoft));
    EXPECT_TRUE(Shows(75, kTile, kPanel));
    EXPECT_TRUE(Shows(130, kTile, kAccentSoft));
}

TEST_F(Showcase, TheAnimationSequenceHopsAndComesBack) {
    Run("", 61, {30, 61});
    // At the top of its hop the star has left its resting place; a hop later it is back.
    EXPECT_TRUE(Shows(30, kStarAtRest, kPanel));
    EXPECT_TRUE(Shows(61, kStarAtRest, kStar));
}

TEST_F(Showcase, TheSceneLoaderFadesToTheDemoScene) {
    Run(std::string("@10 tap ") + kToDemo + "\n", 70, {8, 16, 27, 70});
    EXPECT_TRUE(Shows(8, kMargin, kBackground));
    // Fading in, then covered while the demo scene loads, then the demo scene uncovered.
    Color fading = At(16, kMargin);
    EXPECT_FALSE(E2e::Near(fading, kBackground));
    EXPECT_FALSE(E2e::Near(fading, kAccent));
    EXPECT_TRUE(Shows(27, kMargin, kAccent));
    EXPECT_TRUE(Shows(27, kDemoLamp, kAccent));
    EXPECT_TRUE(Shows(70, kDemoLamp, kLampOff));
    EXPECT_TRUE(Shows(70, kMargin, kBackground));
}

TEST_F(Showcase, ReloadFadesBackIntoAFreshShowcase) {
    // The group is hidden, then the reload brings a new scene in which it plays in again.
    const std::string script = std::string("@45 tap ") + kToggle + "\n@75 tap " + kReload + "\n";
    Run(script, 150, {72, 92, 150});
    EXPECT_TRUE(Shows(72, kTile, kPanel));
    EXPECT_TRUE(Shows(92, kMargin, kAccent));
    EXPECT_TRUE(Shows(150, kTile, kAccentSoft));
    EXPECT_TRUE(Shows(150, kMargin, kBackground));
}

TEST_F(Showcase, ClaimingSendsCoinsFlyingToTheCounterOverTheCards) {
    const std::string script = std::string("@10 tap ") + kOpen + "\n@45 tap " + kClaim + "\n";
    // On their way up from the claim button, over the sequence card, above everything but popups.
    constexpr Probe kOnTheWay{"on the coins' way, over the sequence card", 370, 575};
    Run(script, 150, {8, 85, 150});
    EXPECT_TRUE(Shows(8, kOnTheWay, kPanel));
    EXPECT_FALSE(E2e::Near(At(85, kOnTheWay), kPanel));
    // The popup closed on the claim, and every coin has landed.
    EXPECT_TRUE(Shows(150, kOnTheWay, kPanel));
    EXPECT_TRUE(Shows(150, kMargin, kBackground));
}

TEST_F(Showcase, TheSpawnerSendsUpPooledCoins) {
    const std::string script = std::string("@10 tap ") + kSpawn + "\n";
    // A coin starts at the first of five spots, low in the pool's card, and flies up from it.
    constexpr Probe kSpotAbove{"above the first spawn spot", 85, 880};
    Run(script, 40, {8, 30});
    EXPECT_TRUE(Shows(8, kSpotAbove, kPanel));
    EXPECT_FALSE(E2e::Near(At(30, kSpotAbove), kPanel));
}

}  // namespace
