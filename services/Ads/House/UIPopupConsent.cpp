#include "services/Ads/House/UIPopupConsent.h"

#include "engine/core/GameObject.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "services/Data/DataConsent.h"

namespace Game {

void UIPopupConsent::Awake() {
    if (_accept) _accept->onClick.Add(this, [this] { Answer(true); });
    if (_decline) _decline->onClick.Add(this, [this] { Answer(false); });
    // A popup ignores a close while it is still opening: an answer given then closes it at the end
    // of the opening, or the form would stay up with its answer spent.
    _popup = gameObject()->GetComponent<QorFramework::Popup>();
    if (_popup) _popup->onOpenEnd().Add(this, [this] {
        if (_answered && _popup) _popup->CloseForced();
    });
}

void UIPopupConsent::OnDestroy() {
    if (_accept) _accept->onClick.RemoveOwner(this);
    if (_decline) _decline->onClick.RemoveOwner(this);
    if (_popup) _popup->onOpenEnd().RemoveOwner(this);
}

void UIPopupConsent::ShowCurrent(int decision) {
    Engine::Text* text = _txtCurrent.get();
    if (!text) return;
    switch (decision) {
        case DataConsent::Accepted:
            text->text("Your answer now: Accept");
            break;
        case DataConsent::Declined:
            text->text("Your answer now: Decline");
            break;
        default:
            text->text("");
            break;
    }
}

void UIPopupConsent::Answer(bool accepted) {
    if (_answered) return;
    _answered = true;
    if (_popup)
        _popup->CloseForced();
    else
        Engine::Object::Destroy(gameObject());
    if (_onAnswer) _onAnswer(accepted);
}

}  // namespace Game
