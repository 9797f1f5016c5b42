#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {

struct State {
    AudioDevice::Mode mode = AudioDevice::Mode::Closed;
    std::string lastError;
    bool exitHook = false;
};

State& S() {
    static State s;
    return s;
}

// ALSA prints its own lines to stderr for every probe that finds no card; the failure reaches us
// through SDL anyway, which the audio system reports in one line. The library is SDL's to load,
// so it is only looked up here, if present.
// An SDL built without ALSA (the browser's) has nothing to silence.
#if defined(SDL_AUDIO_DRIVER_ALSA)
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void SilenceAlsa() {
#if defined(SDL_AUDIO_DRIVER_ALSA)
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&QuietAlsaError);
        return true;  // stays loaded, so the handler stays in place
    }();
    (void)done;
#endif
}

bool Open(const char* driver) {
    State& s = S();
    SilenceAlsa();
    // Forced over SDL_AUDIODRIVER from the environment, then given back, so only this open uses it.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc != 0) {
        s.lastError = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(AudioDevice::kFrequency, AUDIO_S16SYS, AudioDevice::kChannels, 1024, nullptr,
                            0) != 0) {
        s.lastError = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (!s.exitHook) {
        s.exitHook = true;
        std::atexit([] { AudioDevice::Close(); });
    }
    return true;
}

}  // namespace

bool AudioDevice::OpenPlayback(const std::string& driver) {
    State& s = S();
    if (s.mode == Mode::Playback) return true;
    Close();
    if (Open(driver.empty() ? nullptr : driver.c_str())) {
        s.mode = Mode::Playback;
        return true;
    }
    EnsureDecoder();
    return false;
}

bool AudioDevice::EnsureDecoder() {
    State& s = S();
    if (s.mode != Mode::Closed) return true;
    if (!Open("dummy")) {
        Log::Error("AudioDevice: cannot open the mixer even on the dummy driver: " + s.lastError);
        return false;
    }
    s.mode = Mode::DecodeOnly;
    return true;
}

void AudioDevice::Close() {
    State& s = S();
    if (s.mode == Mode::Closed) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.mode = Mode::Closed;
}

AudioDevice::Mode AudioDevice::mode() {
    return S().mode;
}

int AudioDevice::bytesPerSecond() {
    int frequency = kFrequency, channels = kChannels;
    Uint16 format = AUDIO_S16SYS;
    if (S().mode != Mode::Closed) Mix_QuerySpec(&frequency, &format, &channels);
    return frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

const std::string& AudioDevice::lastError() {
    return S().lastError;
}

}  // namespace Engine
