#pragma once

#include <functional>

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {
class Popup;
}

namespace Game {

// The consent form's popup: "Accept" and "Decline". It tells its answer once and closes.
class UIPopupConsent : public QorFramework::MonoCached {
public:
    UIPopupConsent() { _receivesUpdates = false; }

    // Authored by the template.
    void accept(Engine::Button* value) { _accept = value; }
    void decline(Engine::Button* value) { _decline = value; }
    // The line that tells the answer already given, when the form is opened again.
    void txtCurrent(Engine::Text* value) { _txtCurrent = value; }

    // `onAnswer(true)` for Accept. A popup taken away unanswered tells nothing.
    void Construct(std::function<void(bool)> onAnswer) { _onAnswer = std::move(onAnswer); }
    void Answer(bool accepted);
    // Shows the stored answer (a DataConsent::Decision): nothing while there is none.
    void ShowCurrent(int decision);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ptr<Engine::Button> _accept;
    Engine::Ptr<Engine::Button> _decline;
    Engine::Ptr<Engine::Text> _txtCurrent;
    Engine::Ptr<QorFramework::Popup> _popup;
    std::function<void(bool)> _onAnswer;
    bool _answered = false;
};

}  // namespace Game
