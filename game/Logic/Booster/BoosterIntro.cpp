/*
 * Queues the boosters due at a level start and shows their popups one at a time.
 * StaticBus_LevelStart fills _due and starts the delay; ShowNext then takes one from the front,
 * and each popup close calls it again while _waiting is set, until the queue is empty. A level
 * start, a level exit and destruction all go through Stop, which drops the queue and the pending
 * delay.
 */
#include "game/Logic/Booster/BoosterIntro.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Level/EventLevelExit.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Booster/BoosterIntroPopup.h"

namespace Game {

using QorFramework::PopupManager;
using QorFramework::StaticBus;

namespace {

// Boosters with the same unlock level are introduced in this order, because the sort of _due is
// stable.
constexpr BoosterType kTypes[] = {BoosterType::Undo, BoosterType::Match, BoosterType::Shuffle};

bool AnyPopupOpen() {
    // An entry whose popup is gone tests as null, so a stack that is not empty does not yet mean a
    // popup is open.
    for (const Engine::Ptr<QorFramework::Popup>& popup : PopupManager::mainStack())
        if (popup) return true;
    return false;
}

}  // namespace

void BoosterIntro::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &BoosterIntro::StaticBus_LevelStart);
    StaticBus<EventLevelExit>::Subscribe(this, &BoosterIntro::StaticBus_LevelExit);
    PopupManager::eventPopupClosed().Add(this, &BoosterIntro::PopupManager_EventPopupClosed);
}

void BoosterIntro::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &BoosterIntro::StaticBus_LevelStart);
    StaticBus<EventLevelExit>::Unsubscribe(this, &BoosterIntro::StaticBus_LevelExit);
    PopupManager::eventPopupClosed().Remove(this, &BoosterIntro::PopupManager_EventPopupClosed);
    Stop();
}

void BoosterIntro::StaticBus_LevelStart(const EventLevelStart&) {
    // Without this, boosters left over from the previous start would be queued twice, as they are
    // not marked introduced until shown.
    Stop();
    const int level = DataLevel::index() + 1;
    if (!DataBooster::introduced()) {
        // A save from before these popups (or none yet): what is open already was met in play
        // long ago, so only boosters unlocking from here on introduce themselves.
        std::vector<BoosterType> met;
        // At level 5 with unlock levels 3, 5 and 8, the first two count as met and only the third
        // will get a popup.
        for (BoosterType type : kTypes)
            if (level >= FactoryConfig::GetBoosterUnlockLevel(type)) met.push_back(type);
        DataBooster::introduced(std::move(met));
        DataBooster::Save();
        return;
    }
    for (BoosterType type : kTypes)
        if (level >= FactoryConfig::GetBoosterUnlockLevel(type) && !DataBooster::IsIntroduced(type))
            _due.push_back(type);
    std::stable_sort(_due.begin(), _due.end(), [](BoosterType a, BoosterType b) {
        return FactoryConfig::GetBoosterUnlockLevel(a) < FactoryConfig::GetBoosterUnlockLevel(b);
    });
    if (_due.empty()) return;
    if (!_popup) {
        QOR_LOG_ERROR_T(BoosterIntro, "no booster popup authored");
        _due.clear();
        return;
    }
    // The level slides in first.
    _tween = Engine::Tweens::DelayedCall(
        _delay, [this] { ShowNext(); }, false);
}

void BoosterIntro::StaticBus_LevelExit(const EventLevelExit&) {
    Stop();
}

void BoosterIntro::PopupManager_EventPopupClosed(QorFramework::Popup*) {
    // Closes during the opening delay are ignored; the delayed call makes the first attempt
    // itself.
    if (_waiting) ShowNext();
}

void BoosterIntro::ShowNext() {
    // Stays set after a popup is shown, so that popup's own close leads to the next booster or,
    // with none left, ends the wait.
    _waiting = true;
    if (_due.empty()) {
        _waiting = false;
        return;
    }
    // Never over another popup (the tutorial, a result, an ad): its close brings us back here.
    if (AnyPopupOpen()) return;
    const BoosterType type = _due.front();
    // Removed before the popup is created, so a call back into ShowNext cannot pick the same
    // booster again.
    _due.erase(_due.begin());
    QorFramework::Popup* popup = PopupManager::Create(*_popup);
    if (BoosterIntroPopup* content = popup ? popup->GetComponent<BoosterIntroPopup>() : nullptr)
        content->Construct(type);
    else
        QOR_LOG_ERROR_T(BoosterIntro, "the booster popup has no BoosterIntroPopup");
    // Shown is shown: a restart does not bring it back.
    DataBooster::Introduce(type);
    DataBooster::Save();
}

void BoosterIntro::Stop() {
    // The delayed call captures this component, so it must not outlive it.
    if (_tween) _tween->Kill();
    _tween.reset();
    _due.clear();
    _waiting = false;
}

}  // namespace Game
