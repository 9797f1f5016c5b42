#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"

namespace QorFramework {

// A pooled player, lent by AudioManager for one play. A one-shot play returns the player to the
// pool once its clip has had time to finish (on game time) and its source has gone quiet; a
// looping one stays out until Stop.
class AudioScript : public MonoCached {
public:
    AudioScript() { _receivesUpdates = false; }

    static constexpr const char* kObjectName = "AudioScript";

    // The audio source on this object, fetched when not yet known.
    Engine::AudioSource* audioSource();
    // The config of the current (or last) play.
    const AudioConfig* config() const { return _config; }

    // Configures the source from the config and starts it; the config must outlive the play.
    void Play(const AudioConfig* config, bool loop = false);
    // Stops at once and goes back to the pool; does nothing once the manager is gone.
    void Stop();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void VolumeSound_EventValueChanged(float value);
    void VolumeMusic_EventValueChanged(float value);
    void UpdateVolume();
    void ReturnOnceSilent();

    const AudioConfig* _config = nullptr;
    Engine::Ptr<Engine::AudioSource> _audioSource;
    std::shared_ptr<Engine::Sequence> _tween;
    bool _subscribed = false;
};

}  // namespace QorFramework
