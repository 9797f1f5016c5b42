/*
 * Adds sound and haptics to a popup. Start plays the opening effects, then hooks the close event
 * for the second buzz; OnDestroy looks the popup up again to unhook. Without a Popup on the same
 * object, only the opening effects happen.
 */
#include "game/Logic/UI/UIPopupFx.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "game/Factory/FactoryAudio.h"

namespace Game {

void UIPopupFx::Start() {
    QorFramework::AudioManager::Play(FactoryAudio::uiPopupAppear());
    Engine::Haptics::MediumImpact();
    if (auto* popup = gameObject()->GetComponent<QorFramework::Popup>())
        popup->onCloseEnd().Add(this, &UIPopupFx::Popup_OnCloseEnd);
}

void UIPopupFx::OnDestroy() {
    if (auto* popup = gameObject()->GetComponent<QorFramework::Popup>())
        popup->onCloseEnd().Remove(this, &UIPopupFx::Popup_OnCloseEnd);
}

void UIPopupFx::Popup_OnCloseEnd() {
    Engine::Haptics::MediumImpact();
}

}  // namespace Game
