/*
 * Checks how a window's output is split into a portrait screen and bars, and how the global Screen
 * reports its size. A table test covers the letterbox arithmetic alone; the fixture tests then
 * open a window, resize it, draw frames and read pixels back, both from SDL's output and from the
 * device's kept copy. Screen is static state shared by the tests: it follows the live device,
 * falls back to a reference size without one, and can be overridden until Reset.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RenderTestSupport.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowDevice.h"

using namespace Engine;
using RenderTest::Near;
using RenderTest::Rgba;

namespace {

struct LetterboxCase {
    Vector2Int output;
    Rect screen;
};

// Between the two aspect limits the output is used whole; outside them one dimension is cut and
// the rest is centred. For 1000 x 960 the width becomes 960 * 3/4 = 720, leaving 280, so x is 140.
TEST(RenderLetterbox, ScreenKeepsAPortraitAspectInsideAnyOutput) {
    const LetterboxCase cases[] = {
        {{1080, 1920}, {0, 0, 1080, 1920}},   // 9:16 phone
        {{540, 960}, {0, 0, 540, 960}},       // the default window
        {{1536, 2048}, {0, 0, 1536, 2048}},   // 3:4 tablet, the widest allowed
        {{900, 1950}, {0, 0, 900, 1950}},     // 9:19.5, the tallest allowed
        {{1920, 1080}, {555, 0, 810, 1080}},  // landscape monitor: bars left and right
        {{1000, 960}, {140, 0, 720, 960}},
        {{1080, 2400}, {0, 30, 1080, 2340}},  // taller than 9:19.5: bars top and bottom
        {{400, 1000}, {0, 66, 400, 867}},
        {{1, 1}, {0, 0, 1, 1}},
        {{0, 0}, {}},
        {{0, 500}, {}},
    };
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.output.x) + " x " + std::to_string(c.output.y));
        Rect r = WindowDevice::LetterboxRect(c.output);
        EXPECT_EQ(r, c.screen);
        // An empty rect would divide zero by zero below, and at 1 x 1 whole pixels cannot express
        // an aspect within the limits.
        if (r.width <= 2) continue;
        float aspect = r.width / r.height;
        // The slack covers rounding to whole pixels: 400 * 19.5/9 is 866.67, stored as 867, which
        // makes the aspect slightly too small.
        EXPECT_GE(aspect, WindowDevice::kMinAspect - 0.002f);
        EXPECT_LE(aspect, WindowDevice::kMaxAspect + 0.002f);
        EXPECT_LE(r.xMax(), c.output.x);
        EXPECT_LE(r.yMax(), c.output.y);
        // An odd remainder cannot be split evenly, so opposite bars may differ by one pixel: 1000
        // - 867 = 133 gives 66 and 67.
        EXPECT_LE(std::fabs(r.x - (c.output.x - r.xMax())), 1.0f);
        EXPECT_LE(std::fabs(r.y - (c.output.y - r.yMax())), 1.0f);
    }
}

// A real window on SDL's dummy video driver, so no display is needed.
class RenderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SdlContext::InitVideo(true));
        WindowDevice::Options options;
        // Wider than 3:4 on purpose, so that tests get bars of 140 pixels at the left and right.
        options.width = 1000;
        options.height = 960;
        device = WindowDevice::Create(options);
        ASSERT_TRUE(device);
    }

    // Reads from the whole output, bars included, with y counted down from the top as SDL does,
    // whereas the device's viewports count y up from the bottom.
    Rgba OutputPixel(int x, int y) {
        SDL_Rect r{x, y, 1, 1};
        uint8_t p[4] = {};
        EXPECT_EQ(SDL_RenderReadPixels(device->renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4), 0);
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<WindowDevice> device;
};

// The dummy driver's display is 1024 x 768: the default 540 x 960 shrinks to its height.
TEST_F(RenderWindow, DefaultWindowIsPortraitFitsTheDisplayAndFillsItsOutput) {
    auto standard = WindowDevice::Create();
    ASSERT_TRUE(standard);
    // 768 * 540/960 = 432, so the 9:16 shape survives the shrinking and no bars are needed.
    EXPECT_EQ(standard->windowSize(), Vector2Int(432, 768));
    EXPECT_EQ(standard->screenSize(), Vector2Int(432, 768));
    EXPECT_STREQ(SDL_GetWindowTitle(standard->window()), "Trio Tiles");
    EXPECT_TRUE(SDL_GetWindowFlags(standard->window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_FLOAT_EQ(standard->dpiScale(), 1.0f);
}

TEST_F(RenderWindow, ScreenIsLetterboxedAndFollowsResizes) {
    EXPECT_EQ(device->outputSize(), Vector2Int(1000, 960));
    EXPECT_EQ(device->screenRectInOutput(), Rect(140, 0, 720, 960));
    EXPECT_EQ(device->screenSize(), Vector2Int(720, 960));
    EXPECT_EQ(Screen::size(), Vector2Int(720, 960));

    // No frame is run between the resize and the checks: the device and Screen must both be up to
    // date at once.
    device->windowSize({400, 1000});
    EXPECT_EQ(device->screenRectInOutput(), Rect(0, 66, 400, 867));
    EXPECT_EQ(Screen::height(), 867);
}

TEST_F(RenderWindow, BarsTakeTheBarColourAndViewportsStayInTheScreen) {
    device->BeginFrame(Color::green());
    device->Clear({0, 0, 720, 960}, Color::red());
    // A viewport reaching past the screen is cut at its edge, never painting the bars.
    device->Clear({600, 0, 400, 100}, Color::blue());
    // Software drawing may land only when the frame is presented; the surface then keeps it.
    device->Present();
    EXPECT_TRUE(Near(OutputPixel(10, 480), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(OutputPixel(990, 480), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(OutputPixel(500, 480), {255, 0, 0, 255}));
    // The blue viewport starts at output x 140 + 600 = 740 and is cut at 860, so 850 is blue and
    // 870 is still bar. Its 100 rows are the lowest ones, hence y 950.
    EXPECT_TRUE(Near(OutputPixel(850, 950), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(OutputPixel(870, 950), {0, 255, 0, 255}));
}

TEST_F(RenderWindow, FramesAreReadOnlyWhileACopyIsKept) {
    RenderTest::LogCapture log;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    device->BeginFrame(Color::green());
    device->Clear({0, 0, 720, 960}, Color::red());
    device->Present();
    EXPECT_FALSE(device->ReadPixels(pixels, w, h));
    // The refused read must also leave exactly one log entry, so the caller learns why it got
    // nothing.
    EXPECT_EQ(log.entries.size(), 1u);

    // Set before BeginFrame, so that the whole next frame is drawn with the copy in place.
    device->keepFrameCopy(true);
    device->BeginFrame(Color::green());
    device->Clear({0, 0, 720, 960}, Color::red());
    device->Clear({0, 0, 10, 10}, Color::blue());
    device->Present();
    ASSERT_TRUE(device->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, 720);
    ASSERT_EQ(h, 960);
    RenderTest::Frame frame(*device);
    // The copy holds the screen without its bars: column 0 is already red, not the green of the
    // bars.
    EXPECT_TRUE(Near(frame.At(0, 480), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.At(719, 480), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.At(5, 5), {0, 0, 255, 255}));

    RenderTest::TempDir dir;
    EXPECT_TRUE(device->SavePNG(dir.File("window.png")));
    EXPECT_TRUE(std::filesystem::file_size(dir.File("window.png")) > 0);
}

TEST(RenderScreen, WithoutADeviceItIsTheReferenceScreenUnlessSet) {
    Screen::Reset();
    EXPECT_EQ(Screen::size(), Vector2Int(1080, 1920));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);

    // Orientation and safe area are not set here; they must be derived from the new size.
    Screen::size({1920, 1080});
    Screen::dpi(320);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1920, 1080));
    EXPECT_FLOAT_EQ(Screen::dpi(), 320.0f);

    // A phone with a notch: the top 80 pixels are unsafe.
    Screen::size({1080, 2340});
    // 2340 - 80 = 2260. The rect starts at y 0 because y counts up from the bottom, so the top is
    // what gets cut off.
    Screen::safeArea({0, 0, 1080, 2260});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2260));
    Screen::Reset();
    EXPECT_EQ(Screen::size(), Vector2Int(1080, 1920));
}

TEST(RenderScreen, FollowsTheCurrentDevice) {
    Screen::Reset();
    {
        auto device = HeadlessDevice::Create(300, 200);
        ASSERT_TRUE(device);
        EXPECT_EQ(Screen::size(), Vector2Int(300, 200));
        EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);
        EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 300, 200));
        // A size set by hand wins over the live device until Reset drops it.
        Screen::size({50, 60});
        EXPECT_EQ(Screen::size(), Vector2Int(50, 60));
        Screen::Reset();
    }
    EXPECT_EQ(Screen::size(), Vector2Int(1080, 1920));
}

}  // namespace
