#include "game/Logic/Level/Result/LevelResultWin.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/LocalizedText.h"
#include "framework/Runtime/Components/QorComponentLookup.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelComing.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/Result/LevelResult.h"

namespace Game {

// Long enough after the popup has opened that its own first frames are over, well before the
// next level's button shows.
constexpr float kLevelComingDelay = 1.5f;

void LevelResultWin::Awake() {
    _popup = GetComponent<QorFramework::Popup>();
    if (QorFramework::Popup* popup = _popup.get()) popup->onOpenEnd().Add(this, &LevelResultWin::Popup_OnOpenEnd);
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
    if (QorFramework::Popup* popup = _popup.get()) popup->onOpenEnd().Remove(this, &LevelResultWin::Popup_OnOpenEnd);
    if (_coming) _coming->Kill();
    if (Engine::Button* button = _btnContinue.get())
        button->onClick.Remove(this, &LevelResultWin::BtnContinue_OnClick);
}

void LevelResultWin::Popup_OnOpenEnd() {
    // The index has moved on to the next level: its board's art is made while this popup stands,
    // not in the frame its button starts the board.
    if (_coming) _coming->Kill();
    _coming = Engine::Tweens::DelayedCall(kLevelComingDelay, [] { QorFramework::StaticBus<EventLevelComing>::Post(); });
}

void LevelResultWin::BtnContinue_OnClick() {
    if (_isPressed) return;
    _isPressed = true;
    if (QorFramework::Popup* popup = _popup.get()) popup->CloseForced();
    QorFramework::StaticBus<EventLevelStart>::Post();
}

}  // namespace Game
