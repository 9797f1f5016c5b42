/*
 * Gives a lost level its three ways out: replay, home, or taking the last move back. The handlers
 * wired in Awake share one flag, so the first exit taken closes the popup and later presses do
 * nothing. Each exit closes the popup before it posts the event that moves the game on. Undo
 * differs in that payment comes first and may finish much later; the level resumes from the
 * payment's callback. The badges are redrawn on a coin change and after an undo payment has been
 * asked for.
 */
#include "game/Logic/Level/Result/LevelResultLose.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelContinue.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Booster/BoosterPayment.h"
#include "game/Logic/Command/CommandManager.h"

namespace Game {

using QorFramework::StaticBus;

void LevelResultLose::Awake() {
    _popup = GetComponent<QorFramework::Popup>();
    if (Engine::Button* button = _btnReplay.get())
        button->onClick.Add(this, &LevelResultLose::BtnReplay_OnClick);
    if (Engine::Button* button = _btnHome.get()) button->onClick.Add(this, &LevelResultLose::BtnHome_OnClick);
    if (Engine::Button* button = _btnUndo.get()) {
        button->onClick.Add(this, &LevelResultLose::BtnUndo_OnClick);
        // Hiding the row would leave a hole in the panel, so its height drops by the same amount:
        // 600 high with a row of 120 becomes 480.
        if (!offersUndo()) {
            button->gameObject()->SetActive(false);
            if (Engine::RectTransform* panel = _panel.get())
                panel->sizeDelta({panel->sizeDelta().x, panel->sizeDelta().y - _undoRowHeight});
        }
    }
    DataCurrency::coin().eventValueChanged.Add(this, &LevelResultLose::DataCurrencyCoin_EventValueChanged);
    // Drawn once by hand, as the listener above runs on a later coin change.
    UpdateBadges();
}

void LevelResultLose::OnDestroy() {
    if (Engine::Button* button = _btnReplay.get())
        button->onClick.Remove(this, &LevelResultLose::BtnReplay_OnClick);
    if (Engine::Button* button = _btnHome.get())
        button->onClick.Remove(this, &LevelResultLose::BtnHome_OnClick);
    if (Engine::Button* button = _btnUndo.get())
        button->onClick.Remove(this, &LevelResultLose::BtnUndo_OnClick);
    DataCurrency::coin().eventValueChanged.Remove(this, &LevelResultLose::DataCurrencyCoin_EventValueChanged);
}

bool LevelResultLose::offersUndo() const {
    // The index counts from zero and the unlock level from one: with an unlock level of 5, index 4
    // passes (4 + 1 >= 5) and index 3 does not.
    return DataLevel::index() + 1 >= FactoryConfig::GetBoosterUnlockLevel(BoosterType::Undo);
}

void LevelResultLose::BtnReplay_OnClick() {
    if (_isPressed) return;
    _isPressed = true;
    if (QorFramework::Popup* popup = _popup.get()) popup->CloseForced();
    StaticBus<EventLevelStart>::Post();
}

void LevelResultLose::BtnHome_OnClick() {
    if (_isPressed) return;
    _isPressed = true;
    if (QorFramework::Popup* popup = _popup.get()) popup->CloseForced();
    StaticBus<EventHomeStart>::Post();
}

void LevelResultLose::BtnUndo_OnClick() {
    // The flag is tested here but not set: if the payment does not go through, replay and home
    // must still work.
    if (_isPressed || !offersUndo()) return;
    // A full tray always has its last collect to take back; with none nothing is paid for.
    if (CommandManager::stack().empty()) {
        QOR_LOG_WARNING_T(LevelResultLose, "nothing to undo on a lost board");
        return;
    }
    // The ad may close after this popup is gone.
    Engine::Ptr<LevelResultLose> self(this);
    BoosterPayment::Pay(BoosterType::Undo, [self] {
        if (LevelResultLose* lose = self.get()) lose->PlayOn();
    });
    // Paying from stock changes no coins, so the coin listener would not refresh the count.
    UpdateBadges();
}

void LevelResultLose::DataCurrencyCoin_EventValueChanged(float) {
    UpdateBadges();
}

void LevelResultLose::UpdateBadges() {
    const BoosterPayment::Way way = BoosterPayment::WayFor(BoosterType::Undo);
    // The way is a single value, so at most one of the three badges is on.
    if (Engine::GameObject* count = _objCount.get()) count->SetActive(way == BoosterPayment::Way::Stock);
    if (Engine::GameObject* price = _objPrice.get()) price->SetActive(way == BoosterPayment::Way::Coins);
    if (Engine::GameObject* ads = _objAds.get()) ads->SetActive(way == BoosterPayment::Way::Ad);
    if (Engine::Text* text = _txtCount.get())
        if (const QorFramework::QorValue<int>* stock = DataBooster::Get(BoosterType::Undo))
            text->text(std::to_string(stock->value()));
    if (Engine::Text* text = _txtPrice.get())
        text->text(std::to_string(FactoryConfig::GetBoosterPrice(BoosterType::Undo)));
}

void LevelResultLose::PlayOn() {
    // Tested again because replay or home may have been pressed while the payment was running.
    if (_isPressed) return;
    _isPressed = true;
    QorFramework::AudioManager::Play(_sfxUndo);
    if (QorFramework::Popup* popup = _popup.get()) popup->CloseForced();
    // The level first opens again, so that the Undo is its next move and saves the board.
    StaticBus<EventLevelContinue>::Post();
    StaticBus<EventBoosterActive>::Post(EventBoosterActive(BoosterType::Undo));
}

}  // namespace Game
