#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace Engine {

class AudioClip;

// Plays clips through the AudioSystem. Volume, mute and distance changes apply to what is
// playing at once; disabling or destroying the source stops it.
//
// Spatial blend: 0 is plain 2D; above 0 the volume falls off linearly with the distance (in the
// x-y plane) from the AudioListener, full up to minDistance and silent from maxDistance on,
// mixed with the 2D volume by the blend. Without a listener the blend is ignored.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A new clip stops what the source was playing with Play.
    void clip(std::shared_ptr<AudioClip> value);
    bool loop() const { return _loop; }
    void loop(bool value);
    float volume() const { return _volume; }
    void volume(float value);
    bool mute() const { return _mute; }
    void mute(bool value);
    float spatialBlend() const { return _spatialBlend; }
    void spatialBlend(float value);
    float minDistance() const { return _minDistance; }
    void minDistance(float value);
    float maxDistance() const { return _maxDistance; }
    void maxDistance(float value);
    // Plays the clip whenever the source is enabled.
    bool playOnAwake() const { return _playOnAwake; }
    void playOnAwake(bool value) { _playOnAwake = value; }

    // Plays the clip from the start (restarting it if it was playing).
    void Play();
    // Plays a clip over whatever is playing, once; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Stop();
    // Holds everything the source is sounding where it stands, and lets it go on; a held clip
    // still counts as playing.
    void Pause();
    void UnPause();
    // The clip started with Play, or a one-shot, is still sounding.
    bool isPlaying() const;
    // Held by Pause.
    bool isPaused() const;
    // Seconds into the clip started with Play; 0 when it is not playing.
    float time() const;
    // The volume the mixer gets after mute and distance (0..1).
    float effectiveVolume() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what, const AudioClip* clip) const;
    void Changed();

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    bool _mute = false;
    float _spatialBlend = 0;
    float _minDistance = 1;
    float _maxDistance = 500;
    bool _playOnAwake = false;
};

}  // namespace Engine
