/*
 * Plays a sound on each press; the shared one is fetched from the factory then, so only an
 * override is stored.
 */
#include "game/Logic/UI/UIButtonSfx.h"

#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "game/Factory/FactoryAudio.h"

namespace Game {

void UIButtonSfx::OnPointerDown(Engine::PointerEventData&) {
    QorFramework::AudioManager::Play(_sfxOverride ? _sfxOverride : FactoryAudio::uiButtonClick());
}

}  // namespace Game
