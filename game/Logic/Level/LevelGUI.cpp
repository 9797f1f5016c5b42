#include "game/Logic/Level/LevelGUI.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelContinue.h"
#include "game/Event/Level/EventLevelExit.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/LevelGUIShowCondition.h"

namespace Game {

using QorFramework::StaticBus;

void LevelGUI::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &LevelGUI::StaticBus_LevelStart);
    StaticBus<EventLevelResult>::Subscribe(this, &LevelGUI::StaticBus_LevelResult);
    StaticBus<EventLevelExit>::Subscribe(this, &LevelGUI::StaticBus_LevelExit);
    StaticBus<EventLevelContinue>::Subscribe(this, &LevelGUI::StaticBus_LevelContinue);
    // Invisible until the first level starts.
    if (QorFramework::UIGroup* group = _uiGroup.get()) {
        // Below this object the group may not be live yet, and a hide would pass it by.
        if (group->gameObject()->activeInHierarchy())
            group->Hide(nullptr, /*immediately=*/true);
        else
            group->gameObject()->SetActive(false);
    }
    _showCondition = GetComponent<LevelGUIShowCondition>();
    if (!_showCondition) QOR_LOG_WARNING_T(LevelGUI, "no LevelGUIShowCondition beside the level screen");
    if (Engine::Button* back = _btnBack.get()) back->onClick.Add(this, &LevelGUI::BtnBack_OnClick);
    if (Engine::Button* pause = _btnPause.get()) pause->onClick.Add(this, &LevelGUI::BtnPause_OnClick);
}

void LevelGUI::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &LevelGUI::StaticBus_LevelStart);
    StaticBus<EventLevelResult>::Unsubscribe(this, &LevelGUI::StaticBus_LevelResult);
    StaticBus<EventLevelExit>::Unsubscribe(this, &LevelGUI::StaticBus_LevelExit);
    StaticBus<EventLevelContinue>::Unsubscribe(this, &LevelGUI::StaticBus_LevelContinue);
    if (Engine::Button* back = _btnBack.get()) back->onClick.Remove(this, &LevelGUI::BtnBack_OnClick);
    if (Engine::Button* pause = _btnPause.get()) pause->onClick.Remove(this, &LevelGUI::BtnPause_OnClick);
    if (_tween) _tween->Kill();
}

void LevelGUI::StaticBus_LevelStart(const EventLevelStart&) {
    if (QorFramework::UIGroup* group = _uiGroup.get()) group->Show();
    if (LevelGUIShowCondition* condition = _showCondition.get()) condition->Check();
}

void LevelGUI::StaticBus_LevelResult(const EventLevelResult&) {
    QorFramework::UIGroup* group = _uiGroup.get();
    if (!group) return;
    if (Engine::CanvasGroup* canvasGroup = group->canvasGroup()) canvasGroup->interactable(false);
    // Only one hide may be pending: with a 0.5 s delay, a second result 0.2 s after the first
    // moves the hide to 0.7 s.
    if (_tween) _tween->Kill();
    // The call fires later, so it holds a Ptr and looks the group up again then, instead of
    // keeping a raw pointer.
    Engine::Ptr<QorFramework::UIGroup> target(group);
    _tween = Engine::Tweens::DelayedCall(
        _endDelay,
        [target] {
            if (QorFramework::UIGroup* g = target.get()) g->Hide();
        },
        /*ignoreTimeScale=*/false);
}

void LevelGUI::StaticBus_LevelContinue(const EventLevelContinue&) {
    // The pending hide of the result is called off; the controls take input once shown again.
    if (_tween) _tween->Kill();
    if (QorFramework::UIGroup* group = _uiGroup.get()) group->Show();
}

void LevelGUI::BtnBack_OnClick() {
    if (!_popupLeave) {
        StaticBus<EventLevelExit>::Post();
        return;
    }
    QorFramework::PopupManager::Create(*_popupLeave);
}

void LevelGUI::BtnPause_OnClick() {
    if (!_popupPause || _pauseMenu) return;
    _pauseMenu = QorFramework::PopupManager::Create(*_popupPause);
}

void LevelGUI::StaticBus_LevelExit(const EventLevelExit&) {
    // The level ends the moment the leave is confirmed, not when the controls have gone: a board
    // tap during the hide must not play on (the hide itself makes the controls non-interactable).
    QorFramework::UIGroup* group = _uiGroup.get();
    if (!group || !group->gameObject()->activeInHierarchy()) {
        ReturnHome();
        return;
    }
    if (_tween) _tween->Kill();
    group->Hide([this] { ReturnHome(); });
}

void LevelGUI::ReturnHome() {
    StaticBus<EventHomeStart>::Post();
}

}  // namespace Game
