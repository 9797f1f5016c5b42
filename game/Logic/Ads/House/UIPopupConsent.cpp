/*
 * Reports the player's accept or decline through _onAnswer, once, after asking the popup to close.
 */
#include "game/Logic/Ads/House/UIPopupConsent.h"

#include "engine/core/GameObject.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace Game {

void UIPopupConsent::Awake() {
    if (_accept) _accept->onClick.Add(this, [this] { Answer(true); });
    if (_decline) _decline->onClick.Add(this, [this] { Answer(false); });
}

void UIPopupConsent::OnDestroy() {
    if (_accept) _accept->onClick.RemoveOwner(this);
    if (_decline) _decline->onClick.RemoveOwner(this);
}

void UIPopupConsent::Answer(bool accepted) {
    if (_answered) return;
    // Set before the close and the callback, so a second tap or a call back into Answer meanwhile
    // changes nothing.
    _answered = true;
    if (auto* popup = gameObject()->GetComponent<QorFramework::Popup>())
        popup->CloseForced();
    else
        Engine::Object::Destroy(gameObject());
    if (_onAnswer) _onAnswer(accepted);
}

}  // namespace Game
