/*
 * Checks how a window's place is fitted to a display, kept in a JSON file and given back to the
 * next window. The first tests call the placement code and the full screen key test directly, with
 * plain numbers. The later ones open real windows through a fixture that owns a temporary folder
 * and one placement file. There a test writes the file, opens a window on it, lets the window go
 * out of scope so that it saves, and reads the file back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/WindowDevice.h"
#include "engine/render/WindowPlacement.h"

using namespace Engine;

namespace {

TEST(WindowPlacement, FitShapeKeepsTheShapeInsideTheRoomAndNeverGrows) {
    struct Case {
        Vector2Int room, frame, expected;
    };
    // The shape is 540 x 960 throughout. With the frame of 2 x 25 the height left is 768 - 25 =
    // 743, and 743 * 540 / 960 = 417.9 is cut to 417. In the narrow room 300 * 960 / 540 = 533.3
    // gives 533.
    const Case cases[] = {
        {{1920, 1080}, {0, 0}, {540, 960}},    // room to spare: the shape as it is
        {{1366, 768}, {0, 0}, {432, 768}},     // a laptop screen: the height decides
        {{1366, 768}, {2, 25}, {417, 743}},    // and with a frame around the window
        {{300, 2000}, {0, 0}, {300, 533}},     // a narrow room: the width decides
        {{540, 960}, {0, 0}, {540, 960}},
        {{10, 10}, {20, 20}, {1, 1}},          // a frame larger than the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room.x) + " x " + std::to_string(c.room.y));
        const Vector2Int got = WindowPlacement::FitShape({540, 960}, c.room, c.frame);
        EXPECT_EQ(got, c.expected);
        // The result is at least 1 x 1 even where nothing fits, so the bound gives way too: a room
        // of 10 with a frame of 20 allows 21.
        EXPECT_LE(got.x + c.frame.x, std::max(c.room.x, 1 + c.frame.x));
        EXPECT_LE(got.y + c.frame.y, std::max(c.room.y, 1 + c.frame.y));
    }
}

TEST(WindowPlacement, FitsOnlyWhollyInsideOneDisplay) {
    // The second display spans x from 1920 to 3200 and is 1024 high. On the first, a window at y =
    // 50 ends at 1010 and fits within 1040, while one at y = 100 ends at 1060 and does not.
    const std::vector<WindowPlacement::Area> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowPlacement placement;
        bool fits;
    };
    const Case cases[] = {
        {{100, 50, 540, 960}, true},
        {{1920 + 10, 10, 540, 960}, true},     // on the second display
        {{1700, 50, 540, 960}, false},         // across both: neither holds it whole
        {{100, 100, 540, 960}, false},         // past the usable bottom (a panel)
        {{-20, 0, 540, 960}, false},
        {{4000, 0, 540, 960}, false},          // a display that has gone
        {{0, 0, 0, 960}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.placement.x) + "," + std::to_string(c.placement.y));
        EXPECT_EQ(c.placement.FitsIn(two), c.fits);
    }
    // With no display at all nothing can hold the window, however small it is.
    EXPECT_FALSE((WindowPlacement{0, 0, 10, 10}.FitsIn({})));
}

TEST(WindowPlacement, FullScreenKeysAreF11AndAltEnter) {
    struct Case {
        int key;
        unsigned mod;
        bool toggles;
    };
    // F11 counts with or without a modifier; Enter, on the main block or the keypad, needs an Alt
    // key, and Ctrl does not stand in for it.
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, true},       {SDLK_F11, KMOD_LSHIFT, true},  {SDLK_RETURN, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_RALT, true},    {SDLK_KP_ENTER, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LCTRL, false},  {SDLK_F10, KMOD_NONE, false},   {SDLK_SPACE, KMOD_LALT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowDevice::IsFullscreenKey(c.key, c.mod), c.toggles) << SDL_GetKeyName(c.key) << " " << c.mod;
}

TEST(WindowPlacement, FileRoundTripsAndBadFilesAreRefusedWithAWarning) {
    RenderTest::TempDir dir;
    RenderTest::LogCapture log;
    const std::string path = dir.File("window.json");
    EXPECT_FALSE(WindowPlacement::Read(path)) << "no file yet";
    EXPECT_TRUE(log.entries.empty()) << "a first run has nothing to say";

    // The negative y must survive: reading checks the form of the file, and whether the place is
    // on a display is left to FitsIn.
    const WindowPlacement saved{120, -40, 400, 711, true};
    ASSERT_TRUE(saved.Write(path));
    // A finished write leaves no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto read = WindowPlacement::Read(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::tie(read->x, read->y, read->width, read->height, read->fullscreen),
              std::tie(saved.x, saved.y, saved.width, saved.height, saved.fullscreen));

    // After the texts that are no object at all, each one breaks a single rule: a field left out,
    // a zero width, a fraction, a string for a number, and a number too large for a 32-bit int.
    for (const char* text : {"", "{", "[1,2]", R"({"x":1,"y":2,"width":3,"height":4})",
                             R"({"x":1,"y":2,"width":0,"height":4,"fullscreen":false})",
                             R"({"x":1.5,"y":2,"width":3,"height":4,"fullscreen":false})",
                             R"({"x":1,"y":2,"width":"3","height":4,"fullscreen":false})",
                             R"({"x":1,"y":2,"width":99999999999,"height":4,"fullscreen":false})"}) {
        std::ofstream(path, std::ios::trunc) << text;
        // Cleared for each text, so the one entry expected below belongs to this read.
        log.entries.clear();
        EXPECT_FALSE(WindowPlacement::Read(path)) << text;
        ASSERT_EQ(log.entries.size(), 1u) << text;
        EXPECT_NE(log.entries[0].second.find("default place"), std::string::npos);
    }
    std::filesystem::remove(path);
    // A folder at the path makes both directions fail: it cannot be read as a file, and the write
    // must report failure and leave it standing.
    std::filesystem::create_directory(path);
    EXPECT_FALSE(WindowPlacement::Read(path)) << "a folder";
    EXPECT_FALSE(saved.Write(path)) << "it cannot be replaced";
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Real windows on SDL's dummy video driver (one 1024 x 768 display, no window frame).
class WindowRemembered : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SdlContext::InitVideo(true)); }
    // A size of 0 x 0 leaves the choice to the remembered place or the default; a given size
    // overrides both.
    std::unique_ptr<WindowDevice> Open(int width = 0, int height = 0) {
        WindowDevice::Options options;
        options.width = width;
        options.height = height;
        options.placementFile = file;
        return WindowDevice::Create(options);
    }
    // Declared before `file`, whose initializer calls it: members are initialized in the order of
    // their declaration.
    RenderTest::TempDir dir;
    std::string file = dir.File("window.json");
};

TEST_F(WindowRemembered, APlaceThatFitsComesBackAndIsSavedOnClose) {
    // The place fits the 1024 x 768 display: 30 + 360 = 390 across and 20 + 640 = 660 down.
    ASSERT_TRUE((WindowPlacement{30, 20, 360, 640, false}.Write(file)));
    {
        auto window = Open();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowSize(), Vector2Int(360, 640));
        int x = 0, y = 0;
        SDL_GetWindowPosition(window->window(), &x, &y);
        EXPECT_EQ(Vector2Int(x, y), Vector2Int(30, 20));
        EXPECT_FALSE(window->fullscreen());
        // The new size differs from the one in the file, so finding it there afterwards shows that
        // closing the window wrote the file. The inner scope ends first for that reason.
        window->windowSize({300, 600});
    }
    auto saved = WindowPlacement::Read(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Vector2Int(saved->width, saved->height), Vector2Int(300, 600));
    EXPECT_FALSE(saved->fullscreen);
}

TEST_F(WindowRemembered, FullScreenIsRestoredAndLeavingItGivesTheWindowedPlaceBack) {
    ASSERT_TRUE((WindowPlacement{30, 20, 360, 640, true}.Write(file)));
    {
        auto window = Open();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->fullscreen());
        EXPECT_TRUE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        EXPECT_EQ(window->windowSize(), Vector2Int(1024, 768));
        // The picture keeps its 3:4 limit in the wide output: 768 high gives 576 across, and (1024
        // - 576) / 2 = 224 is left on either side.
        EXPECT_EQ(window->screenRectInOutput(), Rect(224, 0, 576, 768)) << "full screen keeps the portrait bars";
        window->ToggleFullscreen();
        EXPECT_FALSE(window->fullscreen());
        EXPECT_EQ(window->windowSize(), Vector2Int(360, 640));
        // Back to full screen before the close, so the save has to take the windowed size from
        // what was remembered and not from the 1024 x 768 on the screen.
        window->ToggleFullscreen();
    }
    auto saved = WindowPlacement::Read(file);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(Vector2Int(saved->width, saved->height), Vector2Int(360, 640)) << "the windowed size, kept";
}

TEST_F(WindowRemembered, APlaceOffEveryDisplayOrAGivenSizeTakesTheDefault) {
    // x = 3000 lies beyond the 1024 wide display, so the position is dropped but the full screen
    // flag still counts. The windowed place becomes 540 x 960 fitted to 768 high: 768 * 540 / 960
    // = 432.
    ASSERT_TRUE((WindowPlacement{3000, 20, 360, 640, true}.Write(file)));
    {
        auto window = Open();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->fullscreen()) << "full screen fits any display";
        const WindowPlacement windowed = window->placement();
        EXPECT_EQ(Vector2Int(windowed.width, windowed.height), Vector2Int(432, 768)) << "the default, fitted";
    }
    // Written again because the window closed above saved its own place over the file. Its full
    // screen flag must be ignored along with its size.
    ASSERT_TRUE((WindowPlacement{30, 20, 360, 640, true}.Write(file)));
    auto window = Open(500, 700);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowSize(), Vector2Int(500, 700)) << "--size wins over the remembered place";
    EXPECT_FALSE(window->fullscreen());
}

}  // namespace
