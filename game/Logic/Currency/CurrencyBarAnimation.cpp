/*
 * Drives the coin bar from the three events of the collect destination on the same object. The
 * begin event adds to _debt and lowers the bar, each return raises it again by progress, and the
 * end event fades the cover out. The balance itself is never written here; only the shown amount
 * moves, through UpdateValueManual, which also stops any count the bar has running.
 */
#include "game/Logic/Currency/CurrencyBarAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"
#include "game/Logic/Currency/CurrencyBar.h"

namespace Game {

using QorFramework::QorCollectDestination;

void CurrencyBarAnimation::Awake() {
    _currencyBar = gameObject()->GetComponent<CurrencyBar>();
    _destination = gameObject()->GetComponent<QorCollectDestination>();
    if (QorCollectDestination* d = _destination.get()) {
        d->eventReturnBegin.Add(this, &CurrencyBarAnimation::Destination_EventReturnBegin);
        d->eventReturn.Add(this, &CurrencyBarAnimation::Destination_EventReturn);
        d->eventReturnEnd.Add(this, &CurrencyBarAnimation::Destination_EventReturnEnd);
    }
    if (Engine::Image* cover = _imgCover.get()) cover->gameObject()->SetActive(false);
}

void CurrencyBarAnimation::OnDestroy() {
    if (QorCollectDestination* d = _destination.get()) {
        d->eventReturnBegin.Remove(this, &CurrencyBarAnimation::Destination_EventReturnBegin);
        d->eventReturn.Remove(this, &CurrencyBarAnimation::Destination_EventReturn);
        d->eventReturnEnd.Remove(this, &CurrencyBarAnimation::Destination_EventReturnEnd);
    }
    if (_tweenTarget) _tweenTarget->Kill();
    KillCover();
}

void CurrencyBarAnimation::Destination_EventReturnBegin(int count) {
    _debt += count;
    // With a balance of 150 and 50 coins in flight the bar drops to 100. Batches that overlap add
    // up in _debt.
    if (CurrencyBar* bar = _currencyBar.get()) bar->UpdateValueManual(CurrencyBar::value() - static_cast<float>(_debt));
    Engine::Image* cover = _imgCover.get();
    if (!cover) return;
    cover->gameObject()->SetActive(true);
    // A fade-out still running ends by hiding the cover, so it is stopped before the new fade
    // starts from transparent.
    KillCover();
    cover->color(cover->color().WithAlpha(0));
    _tweenCover = Engine::Tweens::Fade(cover, _coverFadeAlpha, _coverFadeInDuration)->SetEase(_coverFadeInEase);
}

void CurrencyBarAnimation::Destination_EventReturn(float progress) {
    // The pulse is built on the first landing and reused afterwards.
    if (!_tweenTarget && _target) {
        _tweenTarget = Engine::Tweens::NewSequence();
        _tweenTarget->Append(Engine::Tweens::Scale(_target.get(), _targetScaleInValue, _targetScaleInDuration)
                                 ->SetEase(_targetScaleInEase));
        _tweenTarget->Append(Engine::Tweens::Scale(_target.get(), _targetScaleOutValue, _targetScaleOutDuration)
                                 ->SetEase(_targetScaleOutEase));
        // Without this the sequence would be discarded when it finishes, and the Restart for the
        // next landing would have nothing to play.
        _tweenTarget->SetAutoKill(false);
    }
    if (_tweenTarget) _tweenTarget->Restart();
    const float balance = CurrencyBar::value();
    const float debt = static_cast<float>(_debt);
    // Balance 150, debt 50: progress 0.5 shows 125 and progress 1 shows the full 150. The clamp
    // keeps an overshooting progress from showing more than the balance.
    const float shown = balance - debt + std::clamp(progress, 0.0f, 1.0f) * debt;
    if (CurrencyBar* bar = _currencyBar.get()) bar->UpdateValueManual(std::nearbyint(shown));
    // Cleared after the amount is shown, as the formula above still needs it.
    if (progress >= 1) _debt = 0;
}

void CurrencyBarAnimation::Destination_EventReturnEnd() {
    Engine::Image* cover = _imgCover.get();
    if (!cover) return;
    KillCover();
    // The cover may be destroyed before the fade ends, so the callback checks this pointer instead
    // of using a raw one.
    Engine::Ptr<Engine::Image> target(cover);
    _tweenCover = Engine::Tweens::Fade(cover, 0.0f, _coverFadeOutDuration)
                      ->SetEase(_coverFadeOutEase)
                      ->OnComplete([target] {
                          if (Engine::Image* c = target.get()) c->gameObject()->SetActive(false);
                      });
}

void CurrencyBarAnimation::KillCover() {
    if (_tweenCover) _tweenCover->Kill();
    _tweenCover.reset();
}

}  // namespace Game
