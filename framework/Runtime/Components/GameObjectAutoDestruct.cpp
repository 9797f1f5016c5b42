/*
 * Each enable starts a delayed call that ends in Destruct; disabling, which Destruct itself brings
 * about, raises the event and then cancels the call.
 */
#include "framework/Runtime/Components/GameObjectAutoDestruct.h"

#include "engine/tween/Tweens.h"

namespace QorFramework {

void GameObjectAutoDestruct::OnEnable() {
    if (_tween) _tween->Kill();
    _tween = Engine::Tweens::DelayedCall(
                 _delay, [this] { Destruct(); }, false)
                 ->SetTarget(this);
}

void GameObjectAutoDestruct::OnDisable() {
    if (eventDestruct.Count() > 0) eventDestruct.Raise(gameObject());
    // An early disable must also stop the countdown, or Destruct would still run later.
    if (_tween) _tween->Kill();
    _tween.reset();
}

void GameObjectAutoDestruct::Destruct() {
    if (_deactiveOnly)
        gameObject()->SetActive(false);
    else
        Engine::Object::Destroy(gameObject());
}

}  // namespace QorFramework
