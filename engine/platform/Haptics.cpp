/*
 * Plays a short rumble on the first usable game controller, falling back to a force-feedback
 * device. SDL subsystems are started and devices opened only when an impact is requested, and the
 * handles are kept in shared state for the next one.
 */
#include "engine/platform/Haptics.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Engine {

namespace {

struct State {
    bool enabled = true;
    bool initTried = false;
    bool available = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
    bool hapticTried = false;
};

State& S() {
    static State s;
    return s;
}

bool EnsureSubsystem(State& s) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    // Someone shut SDL down: the controller we held went with it.
    s.controller = nullptr;
    // Initialization is attempted once. After a failure, or a later shutdown, this returns false
    // until other code starts the subsystem.
    if (s.initTried) return false;
    s.initTried = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Haptics: no game controller support: ") + SDL_GetError());
        return false;
    }
    return true;
}

SDL_GameController* FirstController(State& s) {
    // Stay with the open pad while it is attached; once unplugged it is closed and the list is
    // scanned again.
    if (s.controller && SDL_GameControllerGetAttached(s.controller)) return s.controller;
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((s.controller = SDL_GameControllerOpen(i))) break;
    }
    return s.controller;
}

// A force-feedback device (a joystick or the machine's own) that can rumble, opened once.
SDL_Haptic* FirstHaptic(State& s) {
    if (s.haptic && SDL_WasInit(SDL_INIT_HAPTIC)) return s.haptic;
    // The search runs once, so a machine without a suitable device doesn't repeat it on every
    // impact.
    if (s.hapticTried) return nullptr;
    s.hapticTried = true;
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // SDL needs the rumble effect initialized before SDL_HapticRumblePlay can use it; a device
        // that fails either test is closed below.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            s.haptic = h;
            break;
        }
        SDL_HapticClose(h);
    }
    return s.haptic;
}

}  // namespace

bool Haptics::enabled() {
    return S().enabled;
}
void Haptics::enabled(bool value) {
    S().enabled = value;
}

void Haptics::MediumImpact() {
    State& s = S();
    // Checked before any SDL call, so disabled or headless runs start no subsystem and open no
    // device.
    if (!s.enabled || Application::isHeadless()) return;
    if (!EnsureSubsystem(s)) return;
    SDL_GameController* pad = FirstController(s);
    // Half strength on both motors for 40 ms; a pad without rumble just says no.
    if (pad && SDL_GameControllerRumble(pad, 0x7fff, 0x7fff, 40) == 0) return;
    // Reached with no pad or one that refused the rumble; strength and length match the pad's.
    if (SDL_Haptic* haptic = FirstHaptic(s)) SDL_HapticRumblePlay(haptic, 0.5f, 40);
}

}  // namespace Engine
