#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {
class QorCollectDestination;
}

namespace Game {

class CurrencyBar;

// Ties the coin bar to the collect effect landing on its object: coins in flight are already in
// the balance, so the bar drops back by them and climbs with each landing while the icon pulses
// and a cover fades in and out.
class CurrencyBarAnimation : public QorFramework::MonoCached {
public:
    CurrencyBarAnimation() { _receivesUpdates = false; }

    // Authored, before the object comes to life.
    void target(Engine::Transform* value) { _target = value; }
    void imgCover(Engine::Image* value) { _imgCover = value; }
    void targetScaleIn(float value, float duration, Engine::Ease ease) {
        _targetScaleInValue = value;
        _targetScaleInDuration = duration;
        _targetScaleInEase = ease;
    }
    void targetScaleOut(float value, float duration, Engine::Ease ease) {
        _targetScaleOutValue = value;
        _targetScaleOutDuration = duration;
        _targetScaleOutEase = ease;
    }
    void coverFadeIn(float alpha, float duration, Engine::Ease ease) {
        _coverFadeAlpha = alpha;
        _coverFadeInDuration = duration;
        _coverFadeInEase = ease;
    }
    void coverFadeOut(float duration, Engine::Ease ease) {
        _coverFadeOutDuration = duration;
        _coverFadeOutEase = ease;
    }

    // Coins already in the balance but still flying.
    int debt() const { return _debt; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Destination_EventReturnBegin(int count);
    void Destination_EventReturn(float progress);
    void Destination_EventReturnEnd();
    void KillCover();

    Engine::Ptr<Engine::Transform> _target;
    Engine::Ptr<Engine::Image> _imgCover;
    float _targetScaleInValue = 1.1f;
    float _targetScaleInDuration = 0;
    Engine::Ease _targetScaleInEase = Engine::Ease::Unset;
    float _targetScaleOutValue = 0;
    float _targetScaleOutDuration = 0;
    Engine::Ease _targetScaleOutEase = Engine::Ease::Unset;
    float _coverFadeAlpha = 0;
    float _coverFadeInDuration = 0;
    Engine::Ease _coverFadeInEase = Engine::Ease::Unset;
    float _coverFadeOutDuration = 0;
    Engine::Ease _coverFadeOutEase = Engine::Ease::Unset;

    Engine::Ptr<CurrencyBar> _currencyBar;
    Engine::Ptr<QorFramework::QorCollectDestination> _destination;
    int _debt = 0;
    std::shared_ptr<Engine::Sequence> _tweenTarget;
    std::shared_ptr<Engine::Tween> _tweenCover;
};

}  // namespace Game
