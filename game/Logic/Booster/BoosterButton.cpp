/*
 * Keeps one booster button in step with the level, the coins, the stock and the enable events, and
 * turns a tap into a payment. Level start redraws everything through Refresh, while a coin or
 * stock change redraws only the badges through UpdateButton. A tap passes the lock, undo and
 * enable checks before BoosterPayment::Pay, whose callback posts EventBoosterActive; the effect on
 * the board is left to the subscribers. _enabled only gates taps, while _available also decides
 * the undo message and the look.
 */
#include "game/Logic/Booster/BoosterButton.h"

#include "engine/assets/Localization.h"
#include "engine/ui/LocalizedText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Booster/EventBoosterEnable.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Booster/BoosterPayment.h"
#include "game/Logic/UI/UINotificationText.h"

namespace Game {

using QorFramework::StaticBus;

namespace {

bool IsActive(const Engine::Ptr<Engine::GameObject>& object) {
    return object && object->activeSelf();
}

void SetActive(const Engine::Ptr<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Engine::Ptr<Engine::Text>& text, const std::string& value) {
    if (text) text->text(value);
}

}  // namespace

void BoosterButton::Awake() {
    UIButtonBase::Awake();
    StaticBus<EventBoosterEnable>::Subscribe(this, &BoosterButton::StaticBus_BoosterEnabled);
    StaticBus<EventLevelStart>::Subscribe(this, &BoosterButton::StaticBus_LevelStart);
    // The coins decide whether the price or the ad is offered, so a change in them can swap the
    // badge.
    DataCurrency::coin().eventValueChanged.Add(this, &BoosterButton::DataCurrencyCoin_EventValueChanged);
    // The stock is also spent away from this button (the lose popup's way back).
    if (QorFramework::QorValue<int>* stock = DataBooster::Get(_type))
        stock->eventValueChanged.Add(this, &BoosterButton::DataBoosterStock_EventValueChanged);

    // These two texts are written once; Refresh does not touch them again.
    SetText(_txtPrice, std::to_string(FactoryConfig::GetBoosterPrice(_type)));
    if (Engine::Text* locked = _txtLocked.get())
        Engine::LocalizedText::Set(*locked, "Lv {0}", {std::to_string(FactoryConfig::GetBoosterUnlockLevel(_type))});
    Refresh();
}

void BoosterButton::OnDestroy() {
    StaticBus<EventBoosterEnable>::Unsubscribe(this, &BoosterButton::StaticBus_BoosterEnabled);
    StaticBus<EventLevelStart>::Unsubscribe(this, &BoosterButton::StaticBus_LevelStart);
    DataCurrency::coin().eventValueChanged.Remove(this, &BoosterButton::DataCurrencyCoin_EventValueChanged);
    // The stock is looked up by _type again, so the type must still be the one Awake subscribed
    // with, or the handler stays on the other stock.
    if (QorFramework::QorValue<int>* stock = DataBooster::Get(_type))
        stock->eventValueChanged.Remove(this, &BoosterButton::DataBoosterStock_EventValueChanged);
    UIButtonBase::OnDestroy();
}

void BoosterButton::Button_OnClick() {
    // The lock comes first because Refresh leaves a locked Undo button with nothing to undo as
    // well, and the unlock level is the more useful message.
    if (IsActive(_objLocked)) {
        UINotificationText::Push(Engine::Localization::Tr(
            "Unlock at level {0}", {std::to_string(FactoryConfig::GetBoosterUnlockLevel(_type))}));
        return;
    }
    if (nothingToUndo()) {
        UINotificationText::Push("Nothing to undo yet");
        return;
    }
    // Both flags are needed: if Match is disabled and a shuffle then ends, _enabled turns true
    // again while _available stays false, and the tap is still refused.
    if (!_enabled || !_available) return;
    // The ad may close after this button is gone (the level left meanwhile).
    Engine::Ptr<BoosterButton> self(this);
    // The booster fires only from this callback, so a payment that never calls back activates
    // nothing.
    BoosterPayment::Pay(_type, [self] {
        if (BoosterButton* button = self.get()) button->ActiveBooster();
    });
    UpdateButton();
}

void BoosterButton::StaticBus_BoosterEnabled(const EventBoosterEnable& e) {
    if (e.type() == _type) {
        _enabled = _available = e.enabled();
        UpdateLook();
    } else if (e.type() == BoosterType::Shuffle) {
        // A running shuffle blocks every booster without changing what it could act on.
        _enabled = e.enabled();
    }
}

void BoosterButton::StaticBus_LevelStart(const EventLevelStart&) {
    Refresh();
}

void BoosterButton::DataCurrencyCoin_EventValueChanged(float) {
    UpdateButton();
}

void BoosterButton::DataBoosterStock_EventValueChanged(int) {
    UpdateButton();
}

void BoosterButton::Refresh() {
    UpdateUnlocked();
    UpdateButton();
    // A level starts with nothing to undo.
    _available = _enabled = (_type != BoosterType::Undo);
    // Comes last because it reads both the lock object set by UpdateUnlocked and the _available
    // flag set just above.
    UpdateLook();
}

void BoosterButton::UpdateLook() {
    // A locked Undo tile keeps its normal face and alpha here, since its lock object already shows
    // the state.
    const bool unavailable = nothingToUndo() && !IsActive(_objLocked);
    if (Engine::Image* face = _face.get()) face->color(unavailable ? _faceUnavailable : _faceNormal);
    if (Engine::CanvasGroup* group = _groupUnlocked.get()) group->alpha(unavailable ? 0.45f : 1);
}

void BoosterButton::UpdateUnlocked() {
    // The index counts from 0 and unlock levels from 1: with an unlock level of 5, index 3 is
    // level 4 and locked, index 4 is level 5 and open.
    const int level = DataLevel::index() + 1;
    const int unlock = FactoryConfig::GetBoosterUnlockLevel(_type);
    SetActive(_objLocked, level < unlock);
    SetActive(_objUnlocked, level >= unlock);
}

void BoosterButton::UpdateButton() {
    const QorFramework::QorValue<int>* stock = DataBooster::Get(_type);
    SetText(_txtCount, std::to_string(stock ? stock->value() : 0));
    // One way is compared with all three, so at most one badge is active at a time.
    const BoosterPayment::Way way = BoosterPayment::WayFor(_type);
    SetActive(_objCount, way == BoosterPayment::Way::Stock);
    SetActive(_objPrice, way == BoosterPayment::Way::Coins);
    SetActive(_objAds, way == BoosterPayment::Way::Ad);
}

void BoosterButton::ActiveBooster() {
    QorFramework::AudioManager::Play(_sfxActive);
    StaticBus<EventBoosterActive>::Post(EventBoosterActive(_type));
}

}  // namespace Game
