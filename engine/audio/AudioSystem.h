#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace Engine {

class AudioClip;
class AudioSource;

// Plays what the audio sources ask for. Two back ends with the same timing: the mixer (SDL2_mixer
// on a sound device, a channel per sounding clip, more channels when all are busy) and silent
// (headless runs, tests, or no device), where a sound "plays" for its clip's length of unscaled
// frame time, so runs are deterministic. A streamed clip plays on the mixer's music stream, of
// which there is one: a streamed clip started while another sounds ends that one.
class AudioSystem final : public Subsystem {
public:
    enum class Backend { Mixer, Silent };

    static constexpr int kInitialChannels = 32;

    // Silent when the application is headless, otherwise the mixer if a device opens.
    AudioSystem();
    // The mixer falls back to silent when the device (on `driver`, SDL's choice when empty)
    // does not open.
    explicit AudioSystem(Backend wanted, std::string driver = {});
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // The one that exists, if any (the running engine's). Kept apart from the runtime's list so
    // that components freed late never reach a system already gone.
    static AudioSystem* current();

    Backend backend() const {
        EnsureOpen();
        return _backend;
    }
    // Mixer channels allocated (0 for the silent back end).
    int channelCount() const {
        EnsureOpen();
        return static_cast<int>(_channelVoice.size());
    }
    // Clips sounding now, over all sources.
    int voiceCount() const { return static_cast<int>(_voices.size()); }

    // Moves every voice on by the frame's unscaled time, ends the finished ones and applies
    // volumes (listener and sources may have moved).
    // From the second frame on: the sound device opens once the first frame is on screen (or at
    // a sound asked for before that), since finding and opening it can take a good part of a second.
    void Update() override;

private:
    static inline AudioSystem* s_current = nullptr;

    friend class AudioSource;

    struct Voice {
        uint64_t id;
        AudioSource* source;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        bool main;          // started by Play (loops with the source), not a one-shot
        int channel;        // -1 on the silent back end
        bool channelLoops;  // the mixer repeats it on its own
        bool expiring;      // looping turned off: the mixer ends it after this pass
        double time;
        int startFrame;
        bool paused = false;
        bool waiting = false;  // asked for before the device opened
        bool streaming = false;  // on the mixer's one music stream, not a channel
        bool cutOff = false;     // its stream was taken by another streamed clip
    };

    void EnsureOpen() const;
    void Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool main);
    void Stop(const AudioSource& source, bool mainOnly);
    bool IsPlaying(const AudioSource& source) const;
    bool IsPaused(const AudioSource& source) const;
    void Pause(const AudioSource& source, bool paused);
    double TimeOf(const AudioSource& source) const;
    // Applies the source's current settings to its voices at once.
    void Refresh(const AudioSource& source);
    void Apply(const Voice& voice) const;
    // Starts the voice on a mixer channel; false (logged) when it cannot.
    bool Play(Voice& voice);
    int AcquireChannel();
    void Release(const Voice& voice);
    bool Advance(Voice& voice, float dt);

    mutable Backend _backend;
    mutable bool _opened = false;
    std::string _driver;
    std::vector<Voice> _voices;
    mutable std::vector<uint64_t> _channelVoice;  // the voice id owning each mixer channel, 0 when free
    uint64_t _nextVoice = 1;
};

}  // namespace Engine
