/*
 * Keeps a text in step with the coin balance, either by a tween or at once. Awake shows the
 * balance and then listens for changes, while UpdateValueManual lets another component override
 * the shown amount.
 */
#include "game/Logic/Currency/CurrencyBar.h"

#include "engine/tween/Tweens.h"
#include "game/Data/DataCurrency.h"
#include "game/Logic/Utils/UtilsNumber.h"

namespace Game {

float CurrencyBar::value() {
    return DataCurrency::coin().value();
}

void CurrencyBar::Awake() {
    Show(value());
    DataCurrency::coin().eventValueChanged.Add(this, &CurrencyBar::DataCurrencyCoin_EventValueChanged);
}

void CurrencyBar::OnDestroy() {
    // The tween's callback holds a raw this, so it must not outlive the bar.
    KillTween();
    DataCurrency::coin().eventValueChanged.Remove(this, &CurrencyBar::DataCurrencyCoin_EventValueChanged);
}

void CurrencyBar::UpdateValueManual(float newValue) {
    KillTween();
    Show(newValue);
}

void CurrencyBar::DataCurrencyCoin_EventValueChanged(float coin) {
    if (_currentValue == coin || _updateDuration <= 0) {
        KillTween();
        Show(coin);
        return;
    }
    KillTween();
    // Showing 120 on the way from 100 to 150 when the balance becomes 200, the new count runs from
    // 120 to 200.
    _tween = Engine::Tweens::Value<float>(_currentValue, coin, _updateDuration, [this](float v) { Show(v); })
                 ->SetTarget(this)
                 ->SetUpdate(true);
}

void CurrencyBar::Show(float shown) {
    _currentValue = shown;
    if (Engine::Text* text = _txtCount.get()) text->text(UtilsNumber::Format(shown));
}

void CurrencyBar::KillTween() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

}  // namespace Game
