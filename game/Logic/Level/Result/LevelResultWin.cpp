#include "game/Logic/Level/Result/LevelResultWin.h"

#include <string>

#include "framework/Runtime/Components/QorComponentLookup.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/Result/LevelResult.h"

namespace Game {

void LevelResultWin::Awake() {
    _popup = GetComponent<QorFramework::Popup>();
    if (Engine::Text* title = _txtTitle.get())
        title->text("Level " + std::to_string(LevelResult::indexBegin() + 1) + " Completed");
    if (Engine::Button* button = _btnContinue.get()) {
        button->onClick.Add(this, &LevelResultWin::BtnContinue_OnClick);
        if (Engine::Text* label =
                QorFramework::QorComponentLookup::InSelfOrChildren<Engine::Text>(button->gameObject()))
            label->text("Level " + std::to_string(LevelResult::indexBegin() + 2));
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
