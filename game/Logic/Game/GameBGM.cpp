/*
 * Keeps the one playing music in a static slot that every method goes through. Play swaps the
 * slot's content, Stop empties it, and Pause holds or releases the source without giving up the
 * slot.
 */
#include "game/Logic/Game/GameBGM.h"

#include "engine/audio/AudioSource.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"

namespace Game {

using QorFramework::AudioManager;
using QorFramework::AudioScript;

Engine::Ptr<AudioScript>& GameBGM::_asBGM() {
    static Engine::Ptr<AudioScript> s_asBGM;
    // A static initialiser runs once, so the reset is registered once, however often the slot is
    // asked for.
    static const bool registered = (QorFramework::QorStatics::Register([] { s_asBGM.reset(); }), true);
    (void)registered;
    return s_asBGM;
}

void GameBGM::Play(const QorFramework::AudioConfig* config) {
    Engine::Ptr<AudioScript>& bgm = _asBGM();
    if (AudioScript* playing = bgm.get()) {
        Engine::AudioSource* source = playing->audioSource();
        // Clips are compared, not configurations: two configurations sharing a clip leave the
        // music running. A null `config` never matches, so it stops the current piece.
        if (config && source && source->clip() && source->clip() == config->clip()) return;
        playing->Stop();
    }
    bgm = AudioManager::Play(config, /*loop=*/true);
}

void GameBGM::Stop() {
    Engine::Ptr<AudioScript>& bgm = _asBGM();
    if (AudioScript* playing = bgm.get()) playing->Stop();
    bgm.reset();
}

void GameBGM::Pause(bool paused) {
    AudioScript* playing = _asBGM().get();
    if (!playing) return;
    if (Engine::AudioSource* source = playing->audioSource()) {
        if (paused)
            source->Pause();
        else
            source->UnPause();
    }
}

}  // namespace Game
