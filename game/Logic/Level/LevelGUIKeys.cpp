/*
 * Turns key presses into `onClick` raises on the buttons the screen already has, so keyboard and
 * tap run the same handlers. Each frame `Update` polls the keys, and `TopPopup` decides who gets
 * them: booster and back keys act only with no popup open, Enter and Space only with one. Buttons
 * that are not interactable are passed over.
 */
#include "game/Logic/Level/LevelGUIKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Event/Booster/BoosterType.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/LevelGUIKeyButton.h"

namespace Game {

using Engine::Input;
using Engine::KeyCode;

namespace {

// Walks from the end of the stack, where the top popup sits, and skips entries whose pointer is
// null, so a dead entry on top does not hide a live one below. Null means no popup is open.
QorFramework::Popup* TopPopup() {
    const auto& stack = QorFramework::PopupManager::mainStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (QorFramework::Popup* popup = it->get()) return popup;
    return nullptr;
}

}  // namespace

void LevelGUIKeys::Update() {
    if (Input::GetKeyDown(KeyCode::U)) PressBooster(static_cast<int>(BoosterType::Undo));
    if (Input::GetKeyDown(KeyCode::M)) PressBooster(static_cast<int>(BoosterType::Match));
    if (Input::GetKeyDown(KeyCode::S)) PressBooster(static_cast<int>(BoosterType::Shuffle));
    if (Input::GetKeyDown(KeyCode::Escape)) PressBack();
    // Joined in one condition, so Enter and Space going down in the same frame press once.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) PressPopupMainButton();
}

void LevelGUIKeys::PressBooster(int type) {
    // An open popup covers the buttons from taps, and so from keys.
    if (TopPopup()) return;
    for (const Engine::Ptr<BoosterButton>& booster : _boosterButtons) {
        BoosterButton* live = booster.get();
        if (!live || static_cast<int>(live->type()) != type) continue;
        Engine::Button* button = live->button();
        if (button && button->IsInteractable()) button->onClick.Raise();
    }
}

void LevelGUIKeys::PressBack() {
    // The top popup answers the back key itself.
    if (TopPopup()) return;
    LevelGUI* gui = _levelGUI.get();
    Engine::Button* back = gui ? gui->btnBack() : nullptr;
    if (back && back->IsInteractable()) back->onClick.Raise();
}

void LevelGUIKeys::PressPopupMainButton() {
    QorFramework::Popup* popup = TopPopup();
    if (!popup) return;
    // Several marked buttons may sit under one popup; the first that accepts the press ends the
    // search, so one key press triggers one button.
    for (LevelGUIKeyButton* key : popup->gameObject()->GetComponentsInChildren<LevelGUIKeyButton>())
        if (key->Press()) return;
}

}  // namespace Game
