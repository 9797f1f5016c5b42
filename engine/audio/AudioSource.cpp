/*
 * Keeps the settings of a sound source and turns its calls into requests to the current
 * AudioSystem, which owns the playing voices. Play and PlayOneShot pass CanPlay first, then Start
 * adds a voice that points back to this source. Setters store a value and call Changed, so the
 * system asks effectiveVolume again for voices already sounding. The system is looked up on each
 * call, and without one, settings are still stored while stops and pauses do nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

AudioSource::AudioSource() {
    _receivesUpdates = false;
}

AudioSource::~AudioSource() {
    // Voices hold a raw pointer to their source, so one-shots must go too before this object is
    // freed.
    if (AudioSystem* system = AudioSystem::current()) system->Stop(*this, false);
}

void AudioSource::clip(std::shared_ptr<AudioClip> value) {
    if (value == _clip) return;
    // Ends only the voice begun by Play; one-shots hold their own clip and sound on.
    if (AudioSystem* system = AudioSystem::current()) system->Stop(*this, true);
    _clip = std::move(value);
}

void AudioSource::loop(bool value) {
    _loop = value;
    Changed();
}

void AudioSource::volume(float value) {
    _volume = std::clamp(value, 0.0f, 1.0f);
    Changed();
}

void AudioSource::mute(bool value) {
    _mute = value;
    Changed();
}

void AudioSource::spatialBlend(float value) {
    _spatialBlend = std::clamp(value, 0.0f, 1.0f);
    Changed();
}

void AudioSource::minDistance(float value) {
    _minDistance = std::max(0.0f, value);
    Changed();
}

void AudioSource::maxDistance(float value) {
    _maxDistance = std::max(0.0f, value);
    Changed();
}

void AudioSource::Play() {
    if (!CanPlay("Play", _clip.get())) return;
    AudioSystem* system = AudioSystem::current();
    // Start only adds a voice, so without this stop a second Play would sound over the first.
    system->Stop(*this, true);
    system->Start(*this, _clip, 1, true);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot", clip.get())) return;
    // The scale multiplies effectiveVolume for this voice alone; false marks a one-shot, which
    // never loops and is ignored by time().
    AudioSystem::current()->Start(*this, std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::current()) system->Stop(*this, false);
}

void AudioSource::Pause() {
    if (AudioSystem* system = AudioSystem::current()) system->Pause(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = AudioSystem::current()) system->Pause(*this, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::current();
    return system && system->IsPlaying(*this);
}

bool AudioSource::isPaused() const {
    AudioSystem* system = AudioSystem::current();
    return system && system->IsPaused(*this);
}

float AudioSource::time() const {
    AudioSystem* system = AudioSystem::current();
    return system ? static_cast<float>(system->TimeOf(*this)) : 0.0f;
}

float AudioSource::effectiveVolume() const {
    if (_mute) return 0;
    const AudioListener* listener = AudioListener::main();
    if (_spatialBlend <= 0 || !listener || !transform()) return _volume;
    Vector2 here = transform()->position();
    Vector2 ear = listener->transform()->position();
    float distance = Vector2::Distance(here, ear);
    float gain;
    // The division below is reached only when maxDistance exceeds minDistance, so it cannot divide
    // by zero.
    if (distance <= _minDistance)
        gain = 1;
    else if (distance >= _maxDistance)
        gain = 0;
    else
        gain = 1 - (distance - _minDistance) / (_maxDistance - _minDistance);
    // With volume 0.8, blend 0.5, distances 1 to 501 and the listener 251 away, gain is 0.5 and
    // the result 0.8 * (0.5 + 0.25) = 0.6.
    return _volume * ((1 - _spatialBlend) + _spatialBlend * gain);
}

void AudioSource::OnEnable() {
    // Checking the clip here avoids a warning from CanPlay when none is set.
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay(const char* what, const AudioClip* clip) const {
    const char* problem = nullptr;
    if (!clip)
        problem = "no clip";
    else if (!isActiveAndEnabled())
        problem = "the source is disabled or inactive";
    else if (!AudioSystem::current())
        problem = "no AudioSystem is running";
    if (!problem) return true;
    Log::Warning(std::string("AudioSource '") + name() + "': " + what + " ignored: " + problem);
    return false;
}

void AudioSource::Changed() {
    if (AudioSystem* system = AudioSystem::current()) system->Refresh(*this);
}

}  // namespace Engine
