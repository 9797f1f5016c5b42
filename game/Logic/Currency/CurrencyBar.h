#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The coin counter: shows DataCurrency.coin through UtilsNumber.Format and counts to every new
// balance on unscaled time, so it counts while the game is paused. The shown amount is always
// _currentValue, so a count cut short by another change goes on from what is on screen.
class CurrencyBar : public QorFramework::MonoCached {
public:
    CurrencyBar() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void txtCount(Engine::Text* value) { _txtCount = value; }
    float updateDuration() const { return _updateDuration; }
    void updateDuration(float value) { _updateDuration = value; }

    static float value();
    float currentValue() const { return _currentValue; }

    void UpdateValueManual(float newValue);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DataCurrencyCoin_EventValueChanged(float coin);
    void Show(float shown);
    void KillTween();

    Engine::Ptr<Engine::Text> _txtCount;
    float _updateDuration = 0.7f;
    std::shared_ptr<Engine::Tween> _tween;
    float _currentValue = 0;
};

}  // namespace Game
