/*
 * Starts SDL's subsystems on request and remembers in one static State what is already up, so
 * repeated calls return at once. Flags are set only after success, so a failed start is tried
 * again on the next call. Controllers have no flag here, since SDL itself is asked about them.
 */
#include "engine/platform/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
struct State {
    bool video = false;
    bool dummy = false;
    bool events = false;
    bool image = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

bool SdlContext::InitVideo(bool headless) {
    State& s = state();
    if (s.video) return true;
    // Must come before the video start, which reads the hint. Override priority makes it win over
    // SDL_VIDEODRIVER in the environment.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL: cannot start video") + (headless ? " (dummy driver)" : "") + ": " +
                   SDL_GetError());
        return false;
    }
    s.video = true;
    s.events = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Taken from the driver SDL really started, not from `headless`, so a dummy driver chosen
    // through the environment counts too.
    s.dummy = driver && std::strcmp(driver, "dummy") == 0;
    return true;
}

bool SdlContext::InitEvents() {
    State& s = state();
    if (s.events) return true;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL: cannot start the event queue: ") + SDL_GetError());
        return false;
    }
    s.events = true;
    return true;
}

bool SdlContext::InitControllers() {
    // Asked of SDL each time: the haptics share the subsystem and a test may shut it down.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // Play goes on with the keyboard and the pointer.
        Log::Warning(std::string("SDL: no game controllers: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlContext::InitImage() {
    State& s = state();
    if (s.image) return true;
    // IMG_Init returns a mask of the formats that are ready, not an error code, so the PNG bit is
    // tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Error(std::string("SDL_image: no PNG support: ") + IMG_GetError());
        return false;
    }
    s.image = true;
    return true;
}

bool SdlContext::videoReady() {
    return state().video;
}

bool SdlContext::headlessVideo() {
    return state().video && state().dummy;
}

}  // namespace Engine
