#pragma once

namespace Engine {

// Starts the parts of SDL the engine uses, once per process. SDL's video cannot be restarted on
// another driver reliably, so it stays up until the process ends; devices come and go on top.
class SdlContext {
public:
    // Video and events. The first successful call picks the driver: `headless` forces SDL's dummy
    // driver (no display server needed), otherwise SDL chooses (SDL_VIDEODRIVER still applies).
    static bool InitVideo(bool headless);
    // Events alone, enough for the event queue when video could not start.
    static bool InitEvents();
    // Game controllers (and the joysticks under them); false, logged, when they cannot start.
    static bool InitControllers();
    // PNG support in SDL2_image (SVG needs no set-up).
    static bool InitImage();

    static bool videoReady();
    // True when video runs on the dummy driver.
    static bool headlessVideo();
};

}  // namespace Engine
