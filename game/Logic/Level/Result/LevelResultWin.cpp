#include "game/Logic/Level/Result/LevelResultWin.h"

#include <string>

#include "engine/ui/LocalizedText.h"
#include "framework/Runtime/Components/QorComponentLookup.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/Result/LevelResult.h"

namespace Game {

void LevelResultWin::Awake() {
    _popup = GetComponent<QorFramework::Popup>();
    if (Engine::Text* title = _txtTitle.get())
        Engine::LocalizedText::Set(*title, "Level {0} Completed", {std::to_string(LevelResult::indexBegin() + 1)});
    if (Engine::Button* button = _btnContinue.get()) {
        button->onClick.Add(this, &LevelResultWin::BtnContinue_OnClick);
        if (Engine::Text* label =
                QorFramework::QorComponentLookup::InSelfOrChildren<Engine::Text>(button->gameObject()))
            Engine::LocalizedText::Set(*label, "Level {0}", {std::to_string(LevelResult::indexBegin() + 2)});
    }
}

void LevelResultWin::OnDestroy() {
    if (Engine::Button* button = _btnContinue.get())
        button->onClick.Remove(this, &LevelResultWin::BtnContinue_OnClick);
}

void LevelResultWin::BtnContinue_OnClick() {
    if (_isPressed) return;
    _isPressed = true;
    if (QorFramework::Popup* popup = _popup.get()) popup->CloseForced();
    QorFramework::StaticBus<EventLevelStart>::Post();
}

}  // namespace Game
