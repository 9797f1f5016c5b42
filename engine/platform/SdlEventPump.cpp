/*
 * Turns SDL's event queue into Input calls, pause, focus and quit notices for the Runtime, and
 * redraw requests for the render device. BeginFrame drains the queue through Handle, which deals
 * with mouse, wheel and keys itself and passes controller, finger and window events to their own
 * handlers. WaitForEvents may take one event off the queue early; it is held and handled first in
 * the next BeginFrame, so the order is kept. The pump remembers what is pressed, touched, plugged
 * in and paused, so that Input and the Runtime hear of changes rather than repeats.
 */
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/WindowDevice.h"

namespace Engine {

// The event queue is started even if video could not be. When video is already up that call
// returns at once.
SdlEventPump::SdlEventPump(SdlRenderDevice* device) : _device(device), _held(std::make_unique<SDL_Event>()) {
    SdlContext::InitEvents();
    // Controllers already plugged in arrive as device-added events, like those plugged in later.
    // A headless run plays from its script and opens none.
    if (!SdlContext::headlessVideo()) SdlContext::InitControllers();
}

// Closes the controllers this pump opened; the SDL subsystems stay up.
SdlEventPump::~SdlEventPump() {
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
}

// Looked up at each call when no device was given, so the pump follows whichever one is current.
// It can be null, and callers check for that.
SdlRenderDevice* SdlEventPump::device() const {
    return _device ? _device : SdlRenderDevice::current();
}

void SdlEventPump::BeginFrame() {
    if (_holding) {
        // The held event left the queue before those still in it, so it goes first. Clearing the
        // flag makes sure it is handled only once.
        _holding = false;
        Handle(*_held);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

bool SdlEventPump::WaitForEvents(double seconds) {
    // There is room for one held event: a second wait would overwrite it before BeginFrame had
    // seen it.
    if (_holding) return true;
    // Rounded up: waking a hair early would only mean one more wait.
    double ms = std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000.0);
    // SDL gives 1 for an event and 0 when the time runs out. 0.0161 s becomes 17 ms, a negative
    // time becomes 0 and only polls, and the cap of an hour (3,600,000 ms) fits an int.
    _holding = SDL_WaitEventTimeout(_held.get(), static_cast<int>(ms)) == 1;
    // True after a timeout as well, so the result does not tell whether an event came.
    return true;
}

// Goes from window units with y down to screen pixels with y up, measured from the screen
// rectangle's lower left corner. With scale 2 and a rectangle at (100, 0) that is 1600 high,
// window point (300, 200) is (600, 400) in the output and (500, 1200) on the screen. Nothing is
// clamped: a point outside the rectangle gives coordinates outside the screen.
Vector2 SdlEventPump::ToScreen(float windowX, float windowY) const {
    SdlRenderDevice* d = device();
    // With no device there is no scale or offset to apply, so only y is flipped.
    if (!d) return {windowX, static_cast<float>(Screen::height()) - windowY};
    float scale = d->dpiScale();
    Rect screen = d->screenRectInOutput();
    float outX = windowX * scale, outY = windowY * scale;
    return {outX - screen.x, screen.height - (outY - screen.y)};
}

// Face buttons are mapped by position: SDL's A is the bottom one, B the right, X the left and Y
// the top. Buttons not listed give None, which HandleController drops.
KeyCode SdlEventPump::PadKeyFor(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::PadRight;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::PadSouth;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::PadEast;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::PadWest;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::PadNorth;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::PadBack;
        default:
            return KeyCode::None;
    }
}

KeyCode SdlEventPump::KeyFor(int sym, int scancode) {
    // The phone's back button reads as Escape, as the game expects.
    if (scancode == SDL_SCANCODE_AC_BACK || sym == SDLK_AC_BACK) return KeyCode::Escape;
    // Needs the letters in KeyCode to stand in a row from A, as SDL's do: SDLK_c is SDLK_a + 2 and
    // so gives A + 2.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    // The same holds for the digits from Alpha0 up.
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    switch (sym) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        // The keypad's Enter counts as the main one.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

void SdlEventPump::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                _mouseDown = true;
                // A release counts only after a press seen here. One whose press went elsewhere,
                // say outside the window, is dropped, so pointer 0 gets its downs and ups in
                // pairs.
                Input::InjectPointerDown(0, p);
            } else if (_mouseDown) {
                _mouseDown = false;
                Input::InjectPointerUp(0, p);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            // Moves with the button up are hover: Input keeps them as the mouse position only.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::InjectPointerMove(
                0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports both axes with the sign reversed; multiplying by -1 gives
            // one direction for all systems.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::InjectScroll({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key down gives Input one press.
            if (e.key.repeat) return;
            // The window's own keys (full screen) are not the game's.
            if (auto* window = dynamic_cast<WindowDevice*>(device());
                window && WindowDevice::IsFullscreenKey(e.key.keysym.sym, e.key.keysym.mod)) {
                // Only the press toggles, but the release is swallowed too, or the game would get
                // a key-up without its key-down. If the device is not a WindowDevice the cast
                // gives null and the key goes on to the game.
                if (e.type == SDL_KEYDOWN) window->ToggleFullscreen();
                return;
            }
            KeyCode key = KeyFor(e.key.keysym.sym, e.key.keysym.scancode);
            if (key == KeyCode::None) return;
            if (e.type == SDL_KEYDOWN)
                Input::InjectKeyDown(key);
            else
                Input::InjectKeyUp(key);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            HandleController(e);
            return;
        case SDL_WINDOWEVENT:
            HandleWindow(e);
            return;
        // The renderer lost what it drew.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            Runtime::MarkDirty();
            if (SdlRenderDevice* d = device()) d->RedrawWhole();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            // Kept apart from `_minimized`, since either one alone is enough to pause.
            _background = true;
            UpdatePause();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            _background = false;
            UpdatePause();
            return;
        case SDL_QUIT:
            // Only asks the engine to quit; with none running the event has no effect.
            if (Runtime* rt = Runtime::TryGet()) rt->Quit();
            return;
        default:
            return;
    }
}

void SdlEventPump::HandleController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; later events name the joystick's instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            // A controller that will not open is logged and skipped, and play goes on without it.
            if (!controller) {
                Log::Warning(std::string("SDL: cannot open a game controller: ") + SDL_GetError());
                return;
            }
            int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts how often a controller is opened. If this id is in the map already, the
            // close gives back only the extra count and the first entry stays usable.
            if (!_controllers.emplace(id, controller).second) SDL_GameControllerClose(controller);
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = _controllers.find(e.cdevice.which);
            // Nothing to close for a device that could not be opened when it was added.
            if (it == _controllers.end()) return;
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            _controllers.erase(it);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode key = PadKeyFor(e.cbutton.button);
            if (key == KeyCode::None) return;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                Input::InjectKeyDown(key);
            else
                Input::InjectKeyUp(key);
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Only the left stick steers; motion on the other axes is ignored.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                StickTo(KeyCode::PadLeft, KeyCode::PadRight, _stickX, e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                // SDL's y grows downward.
                StickTo(KeyCode::PadUp, KeyCode::PadDown, _stickY, e.caxis.value);
            return;
        default:
            return;
    }
}

// Turns an axis into key presses, with `held` as -1, 0 or 1 for the direction now down. Going
// through 17000, 12000 and 8000, the stick presses `positive`, keeps it, then releases it, as 8000
// is below 8192.
void SdlEventPump::StickTo(KeyCode negative, KeyCode positive, int& held, int value) {
    // Past half-way the stick presses a direction; it lets go only back under a quarter, so a
    // stick resting near the threshold does not chatter.
    constexpr int kPress = 16384, kRelease = 8192;
    // Starts from the present state, so a value between the two thresholds changes nothing.
    int next = held;
    if (value >= kPress)
        next = 1;
    else if (value <= -kPress)
        next = -1;
    else if (std::abs(value) < kRelease)
        next = 0;
    // An axis sends a stream of values; only a change of direction goes further.
    if (next == held) return;
    // The old direction is released before the new one is pressed, so a stick thrown from one side
    // to the other never has both down.
    if (held != 0) Input::InjectKeyUp(held < 0 ? negative : positive);
    if (next != 0) Input::InjectKeyDown(next < 0 ? negative : positive);
    held = next;
}

// Gives each finger a small pointer id from its press to its release, and reports its moves under
// that id.
void SdlEventPump::HandleFinger(const SDL_Event& e) {
    // Mouse clicks come back as synthetic touches; pointer 0 has them already.
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    SdlRenderDevice* d = device();
    Vector2 window{e.tfinger.x, e.tfinger.y};
    if (d) {
        // Finger positions are fractions of the window; the output is the window times the DPI scale.
        Vector2Int output = d->outputSize();
        // Keeps the division below from dividing by zero.
        float scale = d->dpiScale() > 0 ? d->dpiScale() : 1.0f;
        // The scale is divided out because ToScreen multiplies it back in. Half-way across an
        // output 1600 wide at scale 2 is 400 in the window, and 800 again in ToScreen.
        window = {e.tfinger.x * output.x / scale, e.tfinger.y * output.y / scale};
    } else {
        // The screen stands in for the window here, which matches ToScreen's own case without a
        // device.
        window = {e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()};
    }
    Vector2 p = ToScreen(window.x, window.y);
    auto it = _fingers.find(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // A second press from a finger already down is ignored, and the finger keeps its first id.
        if (it != _fingers.end()) return;
        // Takes the lowest free id, starting at 1 because 0 is the mouse. With 1 and 3 in use, a
        // new finger gets 2.
        int id = 1;
        while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
        _fingers.emplace(e.tfinger.fingerId, id);
        Input::InjectPointerDown(id, p);
        return;
    }
    // Moves and releases of a finger whose press was not seen are dropped.
    if (it == _fingers.end()) return;
    if (e.type == SDL_FINGERMOTION) {
        Input::InjectPointerMove(it->second, p);
    } else {
        Input::InjectPointerUp(it->second, p);
        // Erased only after the release is sent, which still reads the id from the entry. The id
        // is then free for the next finger.
        _fingers.erase(it);
    }
}

void SdlEventPump::HandleWindow(const SDL_Event& e) {
    // Resized, exposed, shown, moved between displays: the output has to be drawn again, whole.
    Runtime::MarkDirty();
    // Done for every window event before the switch, including those that are not listed there.
    if (SdlRenderDevice* d = device()) d->RedrawWhole();
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // One resize by the user can bring both size events, so this may run twice for it. A
            // change of display counts as well, since the new one may have another DPI scale with
            // the window's size unchanged.
            if (SdlRenderDevice* d = device()) d->OutputResized();
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (Runtime* rt = Runtime::TryGet())
                rt->DeliverFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            return;
        // A hidden window (a browser's tab in the background) pauses as a minimised one does.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _minimized = true;
            UpdatePause();
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            _minimized = false;
            UpdatePause();
            return;
        default:
            return;
    }
}

// Called after each change of either flag, and tells the engine only when the combined state
// differs from the last one delivered. Minimising and then going to the background gives one
// pause; coming to the foreground while still minimised gives nothing, and the restore then gives
// one resume.
void SdlEventPump::UpdatePause() {
    // Minimising on a phone also sends the app to the background: one pause for both.
    bool paused = _minimized || _background;
    if (paused == _pauseDelivered) return;
    _pauseDelivered = paused;
    if (Runtime* rt = Runtime::TryGet()) rt->DeliverPause(paused);
}

}  // namespace Engine
