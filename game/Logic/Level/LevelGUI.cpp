#include "game/Logic/Level/LevelGUI.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelExit.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Level/LevelGUIShowCondition.h"

namespace Game {

using QorFramework::StaticBus;

void LevelGUI::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &LevelGUI::StaticBus_LevelStart);
    StaticBus<EventLevelResult>::Subscribe(this, &LevelGUI::StaticBus_LevelResult);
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
}

void LevelGUI::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &LevelGUI::StaticBus_LevelStart);
    StaticBus<EventLevelResult>::Unsubscribe(this, &LevelGUI::StaticBus_LevelResult);
    if (Engine::Button* back = _btnBack.get()) back->onClick.Remove(this, &LevelGUI::BtnBack_OnClick);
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
    if (_tween) _tween->Kill();
    Engine::Ptr<QorFramework::UIGroup> target(group);
    _tween = Engine::Tweens::DelayedCall(
        _endDelay,
        [target] {
            if (QorFramework::UIGroup* g = target.get()) g->Hide();
        },
        /*ignoreTimeScale=*/false);
}

void LevelGUI::BtnBack_OnClick() {
    // The level ends the moment the back press begins, not when the controls have gone: a board
    // tap during the hide must not play on (the hide itself makes the controls non-interactable).
    StaticBus<EventLevelExit>::Post();
    QorFramework::UIGroup* group = _uiGroup.get();
    if (!group) {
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
