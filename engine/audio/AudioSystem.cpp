#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace Engine {

AudioSystem::AudioSystem() : AudioSystem(Application::isHeadless() ? Backend::Silent : Backend::Mixer) {}

AudioSystem::AudioSystem(Backend wanted, std::string driver) : _backend(wanted), _driver(std::move(driver)) {
    if (s_current) Log::Warning("AudioSystem: a second one replaces the first as current");
    s_current = this;
}

void AudioSystem::EnsureOpen() const {
    if (_opened) return;
    _opened = true;
    if (_backend == Backend::Mixer && !AudioDevice::OpenPlayback(_driver)) {
        Log::Info("AudioSystem: no sound device (" + AudioDevice::lastError() + "); playing silently");
        _backend = Backend::Silent;
    }
    if (_backend == Backend::Silent) {
        AudioDevice::EnsureDecoder();
        return;
    }
    _channelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
}

AudioSystem::~AudioSystem() {
    if (s_current == this) s_current = nullptr;
    _voices.clear();
    AudioDevice::Close();
}

AudioSystem* AudioSystem::current() {
    return s_current;
}

void AudioSystem::Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool main) {
    Voice v{_nextVoice++, &source, std::move(clip), volumeScale, main,
            -1,           false,   false,           0,           Time::frameCount(), false};
    // A sound asked for before the first frame is on screen (the title music) waits for the
    // device, which opens right after it: finding the device took a tenth of a second.
    if (!_opened && Time::frameCount() <= 1) {
        v.waiting = true;
        _voices.push_back(std::move(v));
        return;
    }
    EnsureOpen();
    if (_backend == Backend::Mixer && !Play(v)) return;
    _voices.push_back(std::move(v));
}

bool AudioSystem::Play(Voice& v) {
    if (v.clip->streamed()) {
        // One music stream: whoever held it is done.
        for (Voice& other : _voices)
            if (other.streaming && other.id != v.id) {
                other.streaming = false;
                other.cutOff = true;
            }
        v.channelLoops = v.main && v.source->loop();
        Apply(v);
        if (Mix_PlayMusic(v.clip->music(), v.channelLoops ? -1 : 0) < 0) {
            Log::Warning("AudioSystem: cannot play '" + v.clip->name() + "': " + Mix_GetError());
            return false;
        }
        v.streaming = true;
        return true;
    }
    v.channel = AcquireChannel();
    if (v.channel < 0) {
        Log::Warning("AudioSystem: no free mixer channel for '" + v.clip->name() + "'");
        return false;
    }
    v.channelLoops = v.main && v.source->loop();
    Apply(v);
    if (Mix_PlayChannel(v.channel, v.clip->chunk(), v.channelLoops ? -1 : 0) < 0) {
        Log::Warning("AudioSystem: cannot play '" + v.clip->name() + "': " + Mix_GetError());
        v.channel = -1;
        return false;
    }
    _channelVoice[static_cast<size_t>(v.channel)] = v.id;
    return true;
}

void AudioSystem::Stop(const AudioSource& source, bool mainOnly) {
    std::erase_if(_voices, [&](const Voice& v) {
        if (v.source != &source || (mainOnly && !v.main)) return false;
        if (v.channel >= 0) Mix_HaltChannel(v.channel);
        if (v.streaming) Mix_HaltMusic();
        Release(v);
        return true;
    });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source == &source && !v.cutOff; });
}

bool AudioSystem::IsPaused(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source == &source && !v.cutOff && v.paused; });
}

void AudioSystem::Pause(const AudioSource& source, bool paused) {
    for (Voice& v : _voices) {
        if (v.source != &source || v.paused == paused) continue;
        v.paused = paused;
        if (v.streaming) {
            if (paused)
                Mix_PauseMusic();
            else
                Mix_ResumeMusic();
        }
        if (v.channel < 0) continue;
        if (paused)
            Mix_Pause(v.channel);
        else
            Mix_Resume(v.channel);
    }
}

double AudioSystem::TimeOf(const AudioSource& source) const {
    for (const Voice& v : _voices) {
        if (v.source != &source || !v.main || v.cutOff) continue;
        const double length = v.clip->length();
        if (length <= 0) return 0;
        return source.loop() ? std::fmod(v.time, length) : std::min(v.time, length);
    }
    return 0;
}

void AudioSystem::Refresh(const AudioSource& source) {
    for (Voice& v : _voices) {
        if (v.source != &source) continue;
        Apply(v);
        if (!v.main || v.channel < 0) continue;
        // The mixer repeats a looping channel by itself: when looping is turned off it must end
        // after the current pass, and turned back on before that, not end at all.
        if (v.channelLoops && !v.expiring && !source.loop()) {
            const double length = v.clip->length();
            const double left = length > 0 ? length - std::fmod(v.time, length) : 0;
            Mix_ExpireChannel(v.channel, std::max(1, static_cast<int>(std::lround(left * 1000))));
            v.expiring = true;
        } else if (v.expiring && source.loop()) {
            Mix_ExpireChannel(v.channel, -1);
            v.expiring = false;
        }
    }
}

void AudioSystem::Apply(const Voice& v) const {
    const float volume = v.source->effectiveVolume() * v.volumeScale;
    if (v.clip->streamed() && _backend == Backend::Mixer && !v.cutOff && !v.waiting) {
        Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        return;
    }
    if (v.channel < 0) return;
    Mix_Volume(v.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

int AudioSystem::AcquireChannel() {
    // A channel stays ours until Update has seen it finish, so a channel the mixer has just let
    // go is never handed to a new voice while an old one still counts it as its own.
    for (size_t i = 0; i < _channelVoice.size(); ++i)
        if (_channelVoice[i] == 0) return static_cast<int>(i);
    const size_t before = _channelVoice.size();
    const int wanted = static_cast<int>(std::max<size_t>(kInitialChannels, before * 2));
    _channelVoice.resize(static_cast<size_t>(std::max(0, Mix_AllocateChannels(wanted))), 0);
    return _channelVoice.size() > before ? static_cast<int>(before) : -1;
}

void AudioSystem::Release(const Voice& v) {
    if (v.channel >= 0 && static_cast<size_t>(v.channel) < _channelVoice.size() &&
        _channelVoice[static_cast<size_t>(v.channel)] == v.id)
        _channelVoice[static_cast<size_t>(v.channel)] = 0;
}

bool AudioSystem::Advance(Voice& v, float dt) {
    // A held voice keeps its place; the mixer holds its channel too.
    if (v.cutOff) return false;
    if (v.paused) return true;
    // A voice started during this frame begins counting with the next one.
    if (v.startFrame != Time::frameCount()) v.time += dt;
    const bool loops = v.main && v.source->loop();
    const double length = v.clip->length();
    if (v.streaming) {
        if (!Mix_PlayingMusic()) {
            if (!loops) return false;
            if (Mix_PlayMusic(v.clip->music(), -1) < 0) return false;
            v.channelLoops = true;
            v.time = 0;
        } else if (v.channelLoops && !loops && v.time >= length) {
            // The stream goes round by itself; looping turned off ends it with this pass.
            Mix_HaltMusic();
            return false;
        }
    } else if (v.channel >= 0) {
        if (!Mix_Playing(v.channel)) {
            if (!loops) return false;
            if (Mix_PlayChannel(v.channel, v.clip->chunk(), -1) < 0) return false;
            v.channelLoops = true;
            v.expiring = false;
            v.time = 0;
        }
    } else if (!loops && v.time >= length) {
        return false;
    }
    if (loops && length > 0 && v.time >= length) v.time = std::fmod(v.time, length);
    if (loops && length <= 0) return false;
    return true;
}

void AudioSystem::Update() {
    if (!_opened && Time::frameCount() > 1) {
        EnsureOpen();
        // The waiting sounds start now, from their beginning; on the silent back end they just
        // go on counting.
        std::erase_if(_voices, [&](Voice& v) {
            if (!v.waiting) return false;
            v.waiting = false;
            if (_backend != Backend::Mixer) return false;
            v.time = 0;
            if (!Play(v)) return true;
            if (v.paused) Mix_Pause(v.channel);
            return false;
        });
    }
    const float dt = Time::unscaledDeltaTime();
    std::erase_if(_voices, [&](Voice& v) {
        if (Advance(v, dt)) {
            Apply(v);
            return false;
        }
        Release(v);
        return true;
    });
}

}  // namespace Engine
