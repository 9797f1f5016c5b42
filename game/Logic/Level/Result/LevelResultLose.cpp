#include "game/Logic/Level/Result/LevelResultLose.h"

#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelStart.h"

namespace Game {

void LevelResultLose::Awake() {
    _popup = GetComponent<QorFramework::Popup>();
    if (Engine::Button* button = _btnReplay.get())
        button->onClick.Add(this, &LevelResultLose::BtnReplay_OnClick);
}

void LevelResultLose::OnDestroy() {
    if (Engine::Button* button = _btnReplay.get())
        button->onClick.Remove(this, &LevelResultLose::BtnReplay_OnClick);
}

void LevelResultLose::BtnReplay_OnClick() {
    if (_isPressed) return;
    _isPressed = true;
    if (QorFramework::Popup* popup = _popup.get()) popup->CloseForced();
    QorFramework::StaticBus<EventLevelStart>::Post();
}

}  // namespace Game
