#pragma once

#include <memory>
#include <string_view>

#include "framework/Runtime/Components/MonoSingleton.h"
#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Patterns/Pool/ObjectPool.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioScript.h"

namespace QorFramework {

// The one way the game plays sound: Play lends a pooled player for a config. Found in the scene
// or made on first use, and kept across scene loads; its players live under it.
class AudioManager final : public MonoSingleton<AudioManager> {
public:
    static constexpr std::string_view FullName = "QorFramework.AudioManager";

    AudioManager() { _receivesUpdates = false; }

    // The global volumes, normally 0 to 1, followed live by every player; both start at 1.
    static QorValue<float>& volumeMusic();
    static QorValue<float>& volumeSound();

    // Plays the config on a pooled player and returns it; null, playing nothing, when the config
    // or its clip is missing (or the application is shutting down).
    static AudioScript* Play(const AudioConfig* config, bool loop = false);
    // Gives a player back to the pool; a player already there is refused (logged).
    static void ReturnPool(AudioScript* audioScript);

    // Lent and idle players, for the curious.
    int countActive() const { return _pool ? _pool->countActive() : 0; }
    int countInactive() const { return _pool ? _pool->countInactive() : 0; }

protected:
    void Awake() override;

private:
    static constexpr int kPoolCapacity = 10;
    static constexpr int kPoolMax = 10000;

    static AudioScript* CreatePlayer();
    static void PrepareVolumes();
    static void ResetVolumes();

    std::unique_ptr<ObjectPool<AudioScript>> _pool;

    static inline std::unique_ptr<QorValue<float>> s_volumeMusic;
    static inline std::unique_ptr<QorValue<float>> s_volumeSound;
};

}  // namespace QorFramework
