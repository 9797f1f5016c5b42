#pragma once

#include "engine/core/Ptr.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioScript.h"

namespace Game {

// At most one piece of background music: playing the music already playing changes nothing.
class GameBGM {
public:
    GameBGM() = delete;

    static void Play(const QorFramework::AudioConfig* config);
    static void Stop();
    // Holds the music while the window is away (muted where the back end cannot hold it) and
    // lets it go on after.
    static void Pause(bool paused);

    static QorFramework::AudioScript* current() { return _asBGM().get(); }

private:
    static Engine::Ptr<QorFramework::AudioScript>& _asBGM();
};

}  // namespace Game
