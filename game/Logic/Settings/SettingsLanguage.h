#pragma once

#include <string>

#include "engine/core/Ptr.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace Game {

// The Language row of the settings: each press moves to the next shipped language, saves it
// (overriding the system's locale from then on) and switches the game to it at once.
class SettingsLanguage : public QorFramework::UIButtonBase {
public:
    SettingsLanguage() { _receivesUpdates = false; }

    // Authored: where the language's own name is shown.
    void txtValue(Engine::Text* value) { _txtValue = value; }

    // The code after `code` in the shipped list, wrapping round.
    static std::string Next(const std::string& code);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Button_OnClick() override;

private:
    void Localization_LanguageChanged();
    void UpdateLook();

    Engine::Ptr<Engine::Text> _txtValue;
    int _fontSize = 0;
};

}  // namespace Game
