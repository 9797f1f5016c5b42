/*
 * Runs the consent form: either button leads to Answer, which closes the form and passes the
 * choice to the `_onAnswer` callback. Storing the choice is left to that callback.
 */
#include "services/Ads/House/UIPopupConsent.h"


#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "services/Data/DataConsent.h"

namespace Game {

void UIPopupConsent::Awake() {
    if (_accept) _accept->onClick.Add(this, [this] { Answer(true); });
    if (_decline) _decline->onClick.Add(this, [this] { Answer(false); });
    // An answer given while the form still opens closes it as soon as the open ends.
    _popup = gameObject()->GetComponent<QorFramework::Popup>();
}

// The click handlers hold a raw `this`, so they must go before the component does.
void UIPopupConsent::OnDestroy() {
    if (_accept) _accept->onClick.RemoveOwner(this);
    if (_decline) _decline->onClick.RemoveOwner(this);
}

void UIPopupConsent::ShowCurrent(int decision) {
    Engine::Text* text = _txtCurrent.get();
    if (!text) return;
    switch (decision) {
        case DataConsent::Accepted:
            Engine::LocalizedText::Set(*text, "Your answer now: Accept");
            break;
        case DataConsent::Declined:
            Engine::LocalizedText::Set(*text, "Your answer now: Decline");
            break;
        // With no decision stored yet, the line is blanked.
        default:
            text->text("");
            break;
    }
}

void UIPopupConsent::Answer(bool accepted) {
    // Only the first click counts; a second one during closing must not report another answer.
    if (_answered) return;
    _answered = true;
    // Without a Popup component there is nothing to run the close, so the object is destroyed
    // directly.
    if (_popup)
        _popup->CloseForced();
    else
        Engine::Object::Destroy(gameObject());
    if (_onAnswer) _onAnswer(accepted);
}

}  // namespace Game
