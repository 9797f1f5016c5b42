/*
 * Lends pooled audio players and holds the two global volumes. Play takes a player from the pool,
 * starts it and returns it; the player comes back through ReturnPool. Awake builds the pool, so
 * nothing plays before it has run, while the volumes are static, made on first access, and need no
 * manager.
 */
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

QorValue<float>& AudioManager::volumeMusic() {
    PrepareVolumes();
    return *s_volumeMusic;
}

QorValue<float>& AudioManager::volumeSound() {
    PrepareVolumes();
    return *s_volumeSound;
}

AudioScript* AudioManager::Play(const AudioConfig* config, bool loop) {
    if (!config || !config->clip()) return nullptr;
    AudioManager* manager = instance();
    if (!manager || !manager->_pool) return nullptr;
    AudioScript* player = manager->_pool->Get();
    if (!player) return nullptr;
    player->Play(config, loop);
    return player;
}

void AudioManager::ReturnPool(AudioScript* audioScript) {
    // hasInstance is asked first because instance() can make a manager, which a late return must
    // not do.
    if (!audioScript || !hasInstance()) return;
    AudioManager* manager = instance();
    if (manager->_pool) manager->_pool->Release(audioScript);
}

void AudioManager::Awake() {
    MonoSingleton<AudioManager>::Awake();
    // Tested after the base Awake: an object no longer alive gets no pool, and a repeated call
    // keeps the pool it has.
    if (!IsAlive() || _pool) return;
    _pool = std::make_unique<ObjectPool<AudioScript>>(
        &AudioManager::CreatePlayer, [](AudioScript* p) { p->gameObject()->SetActive(true); },
        [](AudioScript* p) { p->gameObject()->SetActive(false); },
        [](AudioScript* p) { Engine::Object::Destroy(p->gameObject()); }, true, kPoolCapacity, kPoolMax);
}

AudioScript* AudioManager::CreatePlayer() {
    Engine::GameObject* go = Engine::GameObject::Create(AudioScript::kObjectName);
    if (!go) {
        QOR_LOG_ERROR("AudioManager", "no scene to make a player in");
        return nullptr;
    }
    // AudioScript finds its source with GetComponent on this object; without one its Play returns
    // at once.
    go->AddComponent<Engine::AudioSource>();
    return go->AddComponent<AudioScript>();
}

void AudioManager::PrepareVolumes() {
    // Both volumes are made and cleared together, so testing one is enough.
    if (s_volumeMusic) return;
    // The static's initialiser runs once, so the reset is registered once even when the volumes
    // are made again after it.
    static const bool registered = (QorStatics::Register(&ResetVolumes), true);
    (void)registered;
    s_volumeMusic = std::make_unique<QorValue<float>>(1.0f);
    s_volumeSound = std::make_unique<QorValue<float>>(1.0f);
}

void AudioManager::ResetVolumes() {
    // References handed out earlier end here; the next access makes new volumes at 1.
    s_volumeMusic.reset();
    s_volumeSound.reset();
}

}  // namespace QorFramework
