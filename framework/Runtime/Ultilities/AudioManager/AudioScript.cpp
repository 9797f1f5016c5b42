#include "framework/Runtime/Ultilities/AudioManager/AudioScript.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"

namespace QorFramework {

Engine::AudioSource* AudioScript::audioSource() {
    if (Engine::AudioSource* source = _audioSource.get()) return source;
    _audioSource = GetComponent<Engine::AudioSource>();
    return _audioSource.get();
}

// Joins the manager at once rather than on its first frame: a sound started in the frame a
// scene load is asked for must not go with the old scene.
void AudioScript::Awake() {
    if (AudioManager::hasInstance())
        transformCached()->SetParent(AudioManager::instance()->transformCached(), false);
    AudioManager::volumeSound().eventValueChanged.Add(this, &AudioScript::VolumeSound_EventValueChanged);
    AudioManager::volumeMusic().eventValueChanged.Add(this, &AudioScript::VolumeMusic_EventValueChanged);
    _subscribed = true;
}

void AudioScript::OnDestroy() {
    if (_tween) _tween->Kill();
    _tween.reset();
    if (!_subscribed) return;
    _subscribed = false;
    AudioManager::volumeSound().eventValueChanged.Remove(this, &AudioScript::VolumeSound_EventValueChanged);
    AudioManager::volumeMusic().eventValueChanged.Remove(this, &AudioScript::VolumeMusic_EventValueChanged);
}

void AudioScript::Play(const AudioConfig* config, bool loop) {
    Engine::AudioSource* source = audioSource();
    if (!config || !source) return;
    _config = config;
    source->clip(config->clip());
    source->loop(loop);
    source->minDistance(config->distance().x);
    source->maxDistance(config->distance().y);
    source->spatialBlend(config->is3D() ? 1.0f : 0.0f);
    UpdateVolume();
    source->Play();
    if (_tween) _tween->Kill();
    _tween.reset();
    if (loop || !config->clip()) return;
    _tween = Engine::Tweens::DelayedCall(
                 config->clip()->length(), [this] { ReturnOnceSilent(); }, false)
                 ->SetTarget(this);
}

void AudioScript::ReturnOnceSilent() {
    // The clip's length is up on game time, but the device may still be sounding its tail;
    // stopping the channel now would cut it off with a click.
    Engine::AudioSource* source = audioSource();
    if (source && source->isPlaying()) {
        _tween = Engine::Tweens::DelayedCall(0, [this] { ReturnOnceSilent(); }, false)->SetTarget(this);
        return;
    }
    Stop();
}

void AudioScript::Stop() {
    if (!AudioManager::hasInstance()) return;
    if (_tween) _tween->Kill();
    _tween.reset();
    if (Engine::AudioSource* source = audioSource()) source->Stop();
    AudioManager::ReturnPool(this);
}

void AudioScript::VolumeSound_EventValueChanged(float) {
    UpdateVolume();
}

void AudioScript::VolumeMusic_EventValueChanged(float) {
    UpdateVolume();
}

void AudioScript::UpdateVolume() {
    Engine::AudioSource* source = audioSource();
    if (!_config || !source) return;
    const float global = _config->type() == AudioType::Music ? AudioManager::volumeMusic().value()
                                                             : AudioManager::volumeSound().value();
    const float volume = _config->volumeScale() * global;
    source->mute(volume <= 0);
    source->volume(volume);
}

}  // namespace QorFramework
