#include "game/Logic/Booster/BoosterButton.h"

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
#include "game/Logic/UI/UINotificationText.h"
#include "services/Ads/AdsHelper.h"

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
    DataCurrency::coin().eventValueChanged.Add(this, &BoosterButton::DataCurrencyCoin_EventValueChanged);

    SetText(_txtPrice, std::to_string(FactoryConfig::GetBoosterPrice(_type)));
    SetText(_txtLocked, "Lv " + std::to_string(FactoryConfig::GetBoosterUnlockLevel(_type)));
    Refresh();
}

void BoosterButton::OnDestroy() {
    StaticBus<EventBoosterEnable>::Unsubscribe(this, &BoosterButton::StaticBus_BoosterEnabled);
    StaticBus<EventLevelStart>::Unsubscribe(this, &BoosterButton::StaticBus_LevelStart);
    DataCurrency::coin().eventValueChanged.Remove(this, &BoosterButton::DataCurrencyCoin_EventValueChanged);
    UIButtonBase::OnDestroy();
}

void BoosterButton::Button_OnClick() {
    if (IsActive(_objLocked)) {
        UINotificationText::Push("Unlock at level " +
                                 std::to_string(FactoryConfig::GetBoosterUnlockLevel(_type)));
        return;
    }
    if (!_enabled || !_available) return;
    if (IsActive(_objCount)) {
        ActiveBooster();
        if (QorFramework::QorValue<int>* stock = DataBooster::Get(_type)) stock->value(stock->value() - 1);
        // Saved with the move it paid for: a board resumed after a kill must not get it back.
        DataBooster::Save();
        UpdateButton();
        return;
    }
    if (IsActive(_objPrice)) {
        ActiveBooster();
        QorFramework::QorValue<float>& coin = DataCurrency::coin();
        coin.value(coin.value() - static_cast<float>(FactoryConfig::GetBoosterPrice(_type)));
        DataCurrency::Save();
        UpdateButton();
        return;
    }
    // The ad may close after this button is gone (the level left meanwhile).
    Engine::Ptr<BoosterButton> self(this);
    AdsHelper::ShowRewarded([self](bool rewarded) {
        if (BoosterButton* button = self.get(); button && rewarded) button->ActiveBooster();
    });
}

void BoosterButton::StaticBus_BoosterEnabled(const EventBoosterEnable& e) {
    if (e.type() == _type) {
        _enabled = _available = e.enabled();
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

void BoosterButton::Refresh() {
    UpdateUnlocked();
    UpdateButton();
    // A level starts with nothing to undo.
    _available = _enabled = (_type != BoosterType::Undo);
}

void BoosterButton::UpdateUnlocked() {
    const int level = DataLevel::index() + 1;
    const int unlock = FactoryConfig::GetBoosterUnlockLevel(_type);
    SetActive(_objLocked, level < unlock);
    SetActive(_objUnlocked, level >= unlock);
}

void BoosterButton::UpdateButton() {
    const QorFramework::QorValue<int>* stock = DataBooster::Get(_type);
    const int count = stock ? stock->value() : 0;
    SetText(_txtCount, std::to_string(count));
    SetActive(_objCount, count > 0);
    SetActive(_objPrice, count <= 0 && DataCurrency::coin().value() >=
                                           static_cast<float>(FactoryConfig::GetBoosterPrice(_type)));
    SetActive(_objAds, !IsActive(_objCount) && !IsActive(_objPrice));
}

void BoosterButton::ActiveBooster() {
    QorFramework::AudioManager::Play(_sfxActive);
    StaticBus<EventBoosterActive>::Post(EventBoosterActive(_type));
}

}  // namespace Game
