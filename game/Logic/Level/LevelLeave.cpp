/*
 * Answers the leave button in one pass: it force-closes the popups holding the level still, then
 * posts EventLevelExit. The popup is taken from the same object in Awake, where the button handler
 * is also added; OnDestroy removes it.
 */
#include "game/Logic/Level/LevelLeave.h"

#include <vector>

#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Event/Level/EventLevelExit.h"
#include "game/Logic/Level/LevelPause.h"

namespace Game {

void LevelLeave::Awake() {
    _popup = GetComponent<QorFramework::Popup>();
    if (Engine::Button* button = _btnLeave.get()) button->onClick.Add(this, &LevelLeave::BtnLeave_OnClick);
}

void LevelLeave::OnDestroy() {
    if (Engine::Button* button = _btnLeave.get()) button->onClick.Remove(this, &LevelLeave::BtnLeave_OnClick);
}

void LevelLeave::BtnLeave_OnClick() {
    if (_isPressed) return;
    _isPressed = true;
    // Every popup that holds the level still goes with it: the pause menu below, and this one.
    const std::vector<Engine::Ptr<QorFramework::Popup>> stack = QorFramework::PopupManager::mainStack();
    // The stack was copied into a local, so popups closing inside the loop cannot disturb the
    // iteration.
    for (const Engine::Ptr<QorFramework::Popup>& entry : stack)
        if (QorFramework::Popup* popup = entry.get(); popup && popup->GetComponent<LevelPause>())
            popup->CloseForced();
    if (QorFramework::Popup* popup = _popup.get()) popup->CloseForced();
    // Posted last, after the popups have been told to close.
    QorFramework::StaticBus<EventLevelExit>::Post();
}

}  // namespace Game
