/*
 * Fills the bar with one tween over _duration and closes the popup when the tween completes.
 * KillTween runs before a new tween is made and on destruction, so only one is held at a time.
 */
#include "game/Logic/Loading/Loading.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace Game {

void Loading::Start() {
    KillTween();
    Engine::Image* bar = _imgProgress.get();
    if (!bar) return;
    bar->fillAmount(0);
    Engine::Ptr<Engine::GameObject> self(gameObject());
    _tween = Engine::Tweens::FillAmount(bar, 1.0f, _duration)
                 ->SetEase(Engine::Ease::OutSine)
                 ->OnComplete([self] {
                     // The object may be gone by completion; the popup may sit on it or on a
                     // parent.
                     Engine::GameObject* go = self.get();
                     if (!go) return;
                     auto* popup = go->GetComponent<QorFramework::Popup>();
                     if (!popup) popup = go->GetComponentInParent<QorFramework::Popup>();
                     if (popup) popup->CloseForced();
                 });
}

void Loading::OnDestroy() {
    KillTween();
}

void Loading::KillTween() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

}  // namespace Game
