#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace Engine {

class SdlRenderDevice;

// Turns SDL's events into Input injections and application notices at the start of each frame.
// The mouse's left button is pointer 0, touch fingers are pointers 1 and up. Positions become
// screen pixels (origin bottom-left) through the device's letterbox and DPI scale; the device is
// the one given, else SdlRenderDevice::current() at the time of the event.
class SdlEventPump final : public Subsystem {
public:
    explicit SdlEventPump(SdlRenderDevice* device = nullptr);
    ~SdlEventPump() override;

    void BeginFrame() override;
    // SDL's own wait; the event that ends it is handled by the next BeginFrame.
    bool WaitForEvents(double seconds) override;

    // Window coordinates to screen pixels.
    Vector2 ToScreen(float windowX, float windowY) const;
    static KeyCode KeyFor(int sdlKeycode, int sdlScancode);
    // A controller button (SDL_GameControllerButton) as the key it reads as; None for others.
    static KeyCode PadKeyFor(int sdlButton);
    // Controllers open now: each is opened as it is plugged in.
    int controllerCount() const { return static_cast<int>(_controllers.size()); }

private:
    void Handle(const SDL_Event& e);
    void HandleWindow(const SDL_Event& e);
    void HandleFinger(const SDL_Event& e);
    void HandleController(const SDL_Event& e);
    void StickTo(KeyCode negative, KeyCode positive, int& held, int value);
    void UpdatePause();
    SdlRenderDevice* device() const;

    SdlRenderDevice* _device;
    std::unique_ptr<SDL_Event> _held;  // taken off the queue by WaitForEvents
    bool _holding = false;
    bool _mouseDown = false;
    std::map<int64_t, int> _fingers;  // SDL finger id -> pointer id
    bool _minimized = false;
    bool _background = false;
    bool _pauseDelivered = false;
    std::map<int32_t, void*> _controllers;  // joystick instance id -> SDL_GameController
    // The left stick's direction on each axis: -1, 0 or 1, as held pad keys.
    int _stickX = 0;
    int _stickY = 0;
};

}  // namespace Engine
