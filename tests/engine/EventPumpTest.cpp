/*
 * Feeds made-up SDL events through the event pump and checks what arrives at the input state, the
 * window device and the runtime. Tests push events onto SDL's queue with small helpers and call
 * Frame, which lets the pump drain the queue and then starts Input's frame; the result is read
 * right after. The queue, Input and the list of notices are global, so the fixture empties them
 * before each test. Window positions count from the top left of the window, while pointers count
 * from the bottom left of the letterboxed screen, and most of the numbers below follow from that
 * change.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlContext.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/WindowDevice.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

// Global because the recorder is made by AddComponent and the tests keep no pointer to it. SetUp
// empties it, and the order of the entries is part of what the tests compare.
std::vector<std::string> g_notices;

// Turns each pause and focus notice from the runtime into one word, so a notice sent twice shows
// up as a repeated word.
class NoticeRecorder : public Behaviour {
protected:
    void OnApplicationPause(bool paused) override { g_notices.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { g_notices.push_back(focused ? "focus" : "blur"); }
};

// What a 1000 x 960 window on a display of twice the density reports: the dummy driver has none.
class HighDpiDevice final : public SdlRenderDevice {
public:
    // The virtual call in the constructor reaches this class's own outputSize. A 2000 x 1920
    // output holds a 1440 x 1920 screen, which leaves (2000 - 1440) / 2 = 280 columns on each
    // side.
    HighDpiDevice() { screenRect(WindowDevice::LetterboxRect(outputSize())); }
    Vector2Int outputSize() const override { return {2000, 1920}; }
    float dpiScale() const override { return 2.0f; }
    void Present() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool SavePNG(const std::string&) override { return false; }
};

// A 1000 x 960 window on the dummy driver: the screen is the 720 x 960 middle, from x = 140.
class EventPump : public ::testing::Test {
protected:
    // Video must be up before a window can be made, and the pump needs the device. Opening the
    // window queues events of its own, such as size or focus changes; they are pumped in and
    // flushed so that the first Frame sees only what the test pushed.
    void SetUp() override {
        ASSERT_TRUE(SdlContext::InitVideo(true));
        WindowDevice::Options options;
        options.width = 1000;
        options.height = 960;
        device = WindowDevice::Create(options);
        ASSERT_TRUE(device);
        pump = std::make_unique<SdlEventPump>(device.get());
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
        g_notices.clear();
    }
    // Input outlives the fixture, so a key or pointer left down here would still be held in the
    // next test.
    void TearDown() override { Input::Reset(); }

    // The platform's part of a frame, then Input's.
    void Frame() {
        // The pump goes first because it is what hands the events to Input; in the other order
        // they would miss the frame that the test is about to check.
        pump->BeginFrame();
        Input::BeginFrame();
    }

    // SDL copies the event into its queue, so passing a local one is fine. The call returns 1 when
    // queued and 0 when an event filter dropped it, and both a drop and an error fail here.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Positions are in window coordinates, with y growing downward. Passing SDL_TOUCH_MOUSEID as
    // which marks the event as one SDL derived from a touch.
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            // Motion claims the left button is held even where a test means a hover, so the pump
            // has to go by the presses it saw and not by this mask.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
        }
        Push(e);
    }
    // Positions are fractions of the whole window from 0 to 1, bars included, so 0.5 across a
    // 1000-wide window is column 500.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        Push(e);
    }
    // Only the kind of window event is set; sizes stay 0, so whoever handles a resize must ask the
    // window for its size.
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    static void App(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
    }

    // Points into Input's own list, which changes from frame to frame, so tests look a pointer up
    // again after each Frame. Null means no pointer has that id.
    static const Pointer* Find(int id) {
        for (const Pointer& p : Input::pointers())
            if (p.id == id) return &p;
        return nullptr;
    }

    // Declared before the pump, which keeps a plain pointer to it, so the pump is destroyed first.
    std::unique_ptr<WindowDevice> device;
    std::unique_ptr<SdlEventPump> pump;
};

TEST_F(EventPump, MouseIsPointerZeroInLetterboxedScreenPixelsFromTheBottom) {
    // Column 240 less the bar of 140 gives x = 100, and row 910 counted from the bottom of 960
    // gives y = 50. The motion to (340, 460) becomes (200, 500) in the same way.
    Mouse(SDL_MOUSEBUTTONDOWN, 240, 910);
    Frame();
    const Pointer* p = Find(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->phase, PointerPhase::Began);
    EXPECT_FLOAT_EQ(p->position.x, 100);
    EXPECT_FLOAT_EQ(p->position.y, 50);

    Mouse(SDL_MOUSEMOTION, 340, 460);
    Frame();
    ASSERT_NE(p = Find(0), nullptr);
    EXPECT_EQ(p->phase, PointerPhase::Moved);
    EXPECT_FLOAT_EQ(p->position.x, 200);
    EXPECT_FLOAT_EQ(p->position.y, 500);

    Mouse(SDL_MOUSEBUTTONUP, 340, 460);
    Frame();
    ASSERT_NE(p = Find(0), nullptr);
    EXPECT_EQ(p->phase, PointerPhase::Ended);
    // An ended pointer is shown for one frame, so that the game can see the release, and is gone
    // in the next.
    Frame();
    EXPECT_EQ(Input::pointerCount(), 0);
}

// Wheel turns of one frame add up, a flipped wheel reads the usual way, and the next frame is still.
TEST_F(EventPump, WheelTurnsAddUpForOneFrame) {
    auto wheel = [](int x, int y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = x;
        e.wheel.y = y;
        e.wheel.direction = direction;
        Push(e);
    };
    // The flipped turn of 2 counts as -2, so y adds up to -1 - 2 = -3. If the flip were ignored
    // the sum would be 1.
    wheel(0, -1, SDL_MOUSEWHEEL_NORMAL);
    wheel(0, 2, SDL_MOUSEWHEEL_FLIPPED);
    wheel(1, 0, SDL_MOUSEWHEEL_NORMAL);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -3);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().x, 1);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().x, 0);
}

TEST_F(EventPump, OtherButtonsHoverAndTouchEchoesAreNotPointers) {
    // Listens from the start, as ignoring these events must not fill the log either.
    RenderTest::LogCapture log;
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_RIGHT);
    // SDL repeats a touch as mouse events, and the finger event below is the reverse case, a touch
    // made from the mouse. Taking either would give one press two pointers.
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 520, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    // A real mouse moving and releasing with no left press before it. It opens no pointer, but the
    // mouse position follows: 540 - 140 = 400 and 960 - 460 = 500.
    Mouse(SDL_MOUSEMOTION, 540, 460);
    Mouse(SDL_MOUSEBUTTONUP, 540, 460);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Frame();
    EXPECT_EQ(Input::pointerCount(), 0);
    // The hover still moves the mouse position.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 400);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 500);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(EventPump, LetterboxOfATallWindowOffsetsRows) {
    // A window this narrow gets a screen taller than 3:4, 867 rows instead of 533. That leaves 133
    // rows, 66 of them above.
    device->windowSize({400, 1000});  // screen: 400 x 867 from row 66
    // The last row of the screen, 66 + 867 - 1 = 932. Counted from the bottom it is row 1 and not
    // 0, since y is the screen's lower edge, 933, less the row.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 66 + 867 - 1);
    // Press and release fall into the same frame, and the pointer must still show for it, or a
    // quick tap would be lost.
    Mouse(SDL_MOUSEBUTTONUP, 10, 66 + 867 - 1);
    Frame();
    const Pointer* p = Find(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->position.x, 10);
    EXPECT_FLOAT_EQ(p->position.y, 1);
}

TEST_F(EventPump, HighDensityOutputsScaleWindowCoordinatesToPixels) {
    HighDpiDevice dense;
    ASSERT_EQ(dense.screenRectInOutput(), Rect(280, 0, 1440, 1920));
    // A second pump on the same queue. Frame is not used here because the fixture's own pump would
    // drain the events first and place them for the plain window.
    SdlEventPump densePump(&dense);
    Mouse(SDL_MOUSEBUTTONDOWN, 240, 910);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f);
    densePump.BeginFrame();
    Input::BeginFrame();
    const Pointer* mouse = Find(0);
    const Pointer* finger = Find(1);
    ASSERT_NE(mouse, nullptr);
    ASSERT_NE(finger, nullptr);
    // Mouse positions are doubled before the bar is taken off: 240 becomes 480, less 280 is 200,
    // and row 910 becomes 1820, which is 100 from the bottom. Fingers are fractions of the output
    // and need no doubling: 0.5 * 2000 = 1000, less 280 is 720, and 0.25 * 1920 = 480 from the top
    // is 1440 from the bottom.
    EXPECT_FLOAT_EQ(mouse->position.x, 480 - 280);
    EXPECT_FLOAT_EQ(mouse->position.y, 1920 - 1820);
    EXPECT_FLOAT_EQ(finger->position.x, 1000 - 280);
    EXPECT_FLOAT_EQ(finger->position.y, 1440);
}

TEST_F(EventPump, FingersArePointersFromOneAndIdsAreReused) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 78, 0.25f, 0.75f);
    Frame();
    const Pointer* first = Find(1);
    const Pointer* second = Find(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Half of 1000 less the bar is 360, and half of 960 is 480 from either end. The second finger
    // lands at 250 - 140 = 110, and three quarters down, row 720, is 240 from the bottom.
    EXPECT_FLOAT_EQ(first->position.x, 500 - 140);
    EXPECT_FLOAT_EQ(first->position.y, 480);
    EXPECT_FLOAT_EQ(second->position.x, 250 - 140);
    EXPECT_FLOAT_EQ(second->position.y, 240);
    // Id 0 is kept for the mouse, so fingers start at 1.
    EXPECT_EQ(Find(0), nullptr);

    Finger(SDL_FINGERMOTION, 78, 0.3f, 0.75f);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Frame();
    ASSERT_NE(second = Find(2), nullptr);
    EXPECT_EQ(second->phase, PointerPhase::Moved);
    EXPECT_FLOAT_EQ(second->position.x, 300 - 140);
    ASSERT_NE(first = Find(1), nullptr);
    EXPECT_EQ(first->phase, PointerPhase::Ended);

    // Finger 77 was shown as ended in the frame before, so its id 1 is free again and the new
    // finger gets it, while finger 78 still holds 2. The phase must be Began, with nothing carried
    // over from the old finger.
    Finger(SDL_FINGERDOWN, 79, 0.5f, 0.25f);
    Frame();
    const Pointer* third = Find(1);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->phase, PointerPhase::Began);
    EXPECT_FLOAT_EQ(third->position.y, 720);
}

TEST_F(EventPump, KeysMapToKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        KeyCode expected;
    };
    // Several keys share a code: both Enter keys are Return, and the back key is Escape, also when
    // only its scancode is known. A key the game has no code for, such as F1, gives None.
    const Case cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, SDL_SCANCODE_TAB, KeyCode::Tab},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KeyCode::Left},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KeyCode::Down},
        {SDLK_a, SDL_SCANCODE_A, KeyCode::A},
        {SDLK_z, SDL_SCANCODE_Z, KeyCode::Z},
        {SDLK_0, SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDLK_7, SDL_SCANCODE_7, KeyCode::Alpha7},
        {SDLK_F1, SDL_SCANCODE_F1, KeyCode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        EXPECT_EQ(SdlEventPump::KeyFor(c.sym, c.scancode), c.expected);
    }

    Key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // A held key sends further presses marked as repeats; they must not count as a new press.
    Key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Key(SDL_KEYUP, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(EventPump, ControllerButtonsAndTheLeftStickReadAsPadKeys) {
    // Sets the button and its state only, as if some controller had sent it; none is attached in
    // this test.
    auto button = [](Uint32 type, Uint8 b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = b;
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    };
    auto stick = [](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        Push(e);
    };
    const std::pair<SDL_GameControllerButton, KeyCode> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::PadSouth},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::PadEast},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::PadNorth},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::PadLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::PadRightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::PadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::PadUp},
    };
    // Press and release go into separate frames so that each edge can be seen alone, and each
    // button is up again before the next one is tried.
    for (const auto& [b, key] : buttons) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(b));
        button(SDL_CONTROLLERBUTTONDOWN, static_cast<Uint8>(b));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(key));
        button(SDL_CONTROLLERBUTTONUP, static_cast<Uint8>(b));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(key));
    }
    // A button without a pad key of its own maps to None.
    EXPECT_EQ(SdlEventPump::PadKeyFor(SDL_CONTROLLER_BUTTON_LEFTSTICK), KeyCode::None);
    EXPECT_FALSE(Input::GetBackDown());
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    Frame();
    EXPECT_TRUE(Input::GetBackDown()) << "east is the back key";
    button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B);
    Frame();

    // Past half-way the stick presses; it lets go only under a quarter, so no chatter near the
    // threshold. SDL's y grows downward.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadRight));
    // 12000 lies between the two limits, so right stays held. Had it let go there, 18000 would
    // count as a fresh press in this frame.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 18000);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::PadRight));
    EXPECT_TRUE(Input::GetKey(KeyCode::PadRight));
    // One event swings the stick from right to left. Right has to be let go in the same frame as
    // left is pressed, or both would be held at once.
    stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::PadRight)) << "straight across lets go of right";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadLeft));
    // Near the centre on x lets left go, while the y axis presses up by itself: each axis keeps
    // its own state, and a negative y is up.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 1000);
    stick(SDL_CONTROLLER_AXIS_LEFTY, -25000);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::PadLeft));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadUp));
    stick(SDL_CONTROLLER_AXIS_RIGHTX, 32000);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::PadRight)) << "the right stick moves nothing";
}

TEST_F(EventPump, AControllerPluggedInMidGameIsOpenedAtOnce) {
    // Started after the pump was built, so the pump finds the controller through its event and not
    // by looking at start.
    if (!SdlContext::InitControllers()) GTEST_SKIP() << "no controller support in this SDL";
    // The dummy window never has the focus, without which SDL drops a controller's presses.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A virtual controller stands in for one plugged in while the game runs.
    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version does not match. The axis and button counts cover the
    // full standard layout, so the button set below has a place on the pad.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = nullptr;
    // The device-added event may take a few frames to arrive, so up to five are allowed, and the
    // loop stops as soon as the controller is there.
    for (int frame = 0; frame < 5 && pump->controllerCount() == 0; ++frame) Frame();
    ASSERT_EQ(pump->controllerCount(), 1) << "opened on its device-added event";
    // SDL finds a joystick by instance id only once it has been opened, so a result here also
    // shows that the pump opened it. The handle is the pump's; the test does not close it.
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0)
        << SDL_GetError();
    // A button set on a virtual joystick becomes an event only when the joysticks are updated.
    SDL_JoystickUpdate();
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadSouth)) << "its buttons work at once";
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickUpdate();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::PadSouth));
    SDL_JoystickDetachVirtual(index);
    for (int frame = 0; frame < 5 && pump->controllerCount() > 0; ++frame) Frame();
    EXPECT_EQ(pump->controllerCount(), 0) << "closed when pulled out";
    // Takes the override off again, since hints last for the whole process.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    // Later cases start with no controller support, as a headless run does.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The full-screen keys belong to the window: they toggle it and never reach the game (Alt+Enter
// is not the popup's Enter); a held key's repeats do not toggle again.
TEST_F(EventPump, FullScreenKeysToggleTheWindowAndAreNotTheGames) {
    // Pushes one key press and runs a frame. No release is sent between presses, which matters for
    // the two Enter checks at the end.
    auto press = [&](SDL_Keycode sym, SDL_Scancode code, Uint16 mod, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        Push(e);
        Frame();
    };
    press(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
    EXPECT_TRUE(device->fullscreen());
    press(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, true);
    EXPECT_TRUE(device->fullscreen()) << "a repeat toggles nothing";
    press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_FALSE(device->fullscreen());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return)) << "Alt+Enter is the window's";
    EXPECT_EQ(device->windowSize(), Vector2Int(1000, 960)) << "the windowed size comes back";
    // Had Alt+Enter reached Input, Return would still be held here, and this press would not count
    // as new.
    press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
    EXPECT_FALSE(device->fullscreen());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return)) << "a plain Enter is the game's";
}

TEST_F(EventPump, WindowResizeReachesTheDevice) {
    // The event pushed next carries no size, so the device must read the new one from the window.
    // A 1920 x 1080 window holds an 810 x 1080 screen, with (1920 - 810) / 2 = 555 columns on each
    // side.
    SDL_SetWindowSize(device->window(), 1920, 1080);
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    // Queued after the resize and handled in the same frame, so it must be placed by the new
    // screen: column 555 is x = 0. By the old bar of 140 it would be 415.
    Mouse(SDL_MOUSEBUTTONDOWN, 555, 1079);
    Frame();
    EXPECT_EQ(device->screenRectInOutput(), Rect(555, 0, 810, 1080));
    const Pointer* p = Find(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->position.x, 0);
    EXPECT_FLOAT_EQ(p->position.y, 1);
}

// After the window is exposed or the renderer reset, the window may hold anything: the next frame
// is drawn whole, not by what changed.
TEST_F(EventPump, ExposedWindowsAndRendererResetsAreDrawnWhole) {
    // Draws one picture on the device, the same each time; not to be confused with Frame, which
    // handles events.
    const auto frame = [&] {
        device->BeginFrame(Color::black());
        device->Clear({0, 0, 720, 960}, Color::blue());
        device->Present();
    };
    // Two equal frames are needed to settle: the second can be compared with the first and drawn
    // by what changed.
    frame();
    frame();
    ASSERT_FALSE(device->lastFrameWhole()) << "a frame like the one before is drawn by regions";
    const Uint32 kinds[] = {SDL_WINDOWEVENT, SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET};
    for (Uint32 kind : kinds) {
        SCOPED_TRACE(kind);
        // The window event needs its kind set as well, so it goes through Window; the two renderer
        // events are complete with their type.
        if (kind == SDL_WINDOWEVENT)
            Window(SDL_WINDOWEVENT_EXPOSED);
        else
            App(kind);
        // The event only marks the device. The next picture is drawn whole, and the one after goes
        // back to regions, so the mark must last for a single picture.
        Frame();
        frame();
        EXPECT_TRUE(device->lastFrameWhole());
        frame();
        EXPECT_FALSE(device->lastFrameWhole());
    }
}

TEST_F(EventPump, QuitFocusAndPauseReachTheRuntime) {
    Testing engine;
    GameObject::Create("listener")->AddComponent<NoticeRecorder>();
    // A step first, so that the recorder is in the running scene before the notices are sent.
    engine.Step();

    // Three events in one frame: the notices have to come out singly and in the order of the
    // events, with the quick loss and return of focus not swallowed.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    // The phone sends the app to the background as well: still one pause.
    App(SDL_APP_WILLENTERBACKGROUND);
    // The app is already paused by the minimise, so going to the background adds nothing, and this
    // restore is the one that resumes. The foreground event in the next frame then finds it
    // running and adds nothing either, which leaves four notices.
    Window(SDL_WINDOWEVENT_RESTORED);
    Frame();
    App(SDL_APP_DIDENTERFOREGROUND);
    Frame();
    EXPECT_EQ(g_notices, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
    EXPECT_FALSE(engine.runtime().quitRequested());

    // Quitting only sets a request on the runtime, which was still unset after all the pausing
    // above.
    App(SDL_QUIT);
    Frame();
    EXPECT_TRUE(engine.runtime().quitRequested());
}

// A browser's tab in the background hides the window without minimising it: the same pause, so
// the music stops there too; a hide that comes with a minimise is still one pause.
TEST_F(EventPump, AHiddenWindowPausesAsAMinimisedOneDoes) {
    Testing engine;
    GameObject::Create("listener")->AddComponent<NoticeRecorder>();
    engine.Step();

    // Hiding and showing alone give one pause and one resume. The second round sends hide with
    // minimise and show with restore, and each pair must again give a single notice, so four
    // entries come from six events.
    Window(SDL_WINDOWEVENT_HIDDEN);
    Frame();
    Window(SDL_WINDOWEVENT_SHOWN);
    Frame();
    Window(SDL_WINDOWEVENT_HIDDEN);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    Window(SDL_WINDOWEVENT_SHOWN);
    Window(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_EQ(g_notices, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

}  // namespace
