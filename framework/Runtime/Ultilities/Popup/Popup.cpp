#include "framework/Runtime/Ultilities/Popup/Popup.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"

namespace QorFramework {

void Popup::Awake() {
    _canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup) {
        QOR_LOG_WARNING_T(Popup, "'" + gameObject()->name() + "' has no CanvasGroup; one is added");
        _canvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
    }
}

void Popup::OnEnable() {
    PopupManager::PushToStack(this);
    _isOpening = true;
    _isOpened = false;
    _closePending = false;
    _isEnabled = true;
    // No taps or keys reach its buttons until it has opened.
    if (_canvasGroup) _canvasGroup->interactable(false);
    _onOpenStart.Raise();
    // A sequence dies with any of its targets; a kept popup must still open again.
    if (_sequence && !_sequence->IsActive()) _sequence.reset();
    if (!_sequence) ConstructSequence();
    // A close left the rate at openDuration / closeDuration; an open always takes openDuration.
    _sequence->SetTimeScale(1);
    _sequence->Restart(true);
}

void Popup::Update() {
    if (_isLocked || !_isEnabled || !_isOpened) return;
    if (Engine::Input::GetBackDown()) ProcessClose();
}

void Popup::OnDisable() {
    _isOpened = false;
    _closePending = false;
    PopupManager::PopFromStack(this);
    _onCloseEnd.Raise();
}

void Popup::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    // A kept popup destroyed while closed hears no close end, which is when a backdrop goes.
    for (const std::unique_ptr<PopupAnimation>& animation : _animations)
        if (animation) animation->PopupDestroyed();
}

void Popup::Close() {
    if (_isLocked) return;
    ProcessClose();
}

void Popup::CloseForced() {
    ProcessClose();
}

void Popup::ConstructSequence() {
    _sequence = Engine::Tweens::NewSequence();
    if (_animations.empty()) {
        _sequence->AppendInterval(std::max(_openDuration, 0.05f));
    } else {
        for (const std::unique_ptr<PopupAnimation>& animation : _animations)
            if (animation) animation->Apply(*this, *_sequence);
    }
    Engine::Ptr<Popup> self(this);
    _sequence
        ->OnStepComplete([self] {
            if (Popup* popup = self.get()) popup->Sequence_OnStepComplete();
        })
        ->SetUpdate(true)
        ->SetAutoKill(false);
}

void Popup::ProcessClose() {
    // A closed popup kept by deactiveOnClosed has nothing to close.
    if (!_sequence || !isActiveAndEnabled()) return;
    if (_sequence->IsActive() && _sequence->IsPlaying()) {
        // Still opening: close as soon as the open ends. Already closing: nothing more to do.
        if (_isOpening) _closePending = true;
        return;
    }
    if (!_isOpening) return;
    _isOpening = false;
    _isOpened = false;
    _closePending = false;
    if (_canvasGroup) _canvasGroup->interactable(false);
    _onCloseStart.Raise();
    if (!_sequence->IsActive()) {
        // The sequence died with one of its targets; the popup must still go.
        Sequence_OnStepComplete();
        return;
    }
    if (_openDuration > 0 && _closeDuration > 0) _sequence->SetTimeScale(_openDuration / _closeDuration);
    _sequence->PlayBackwards();
}

void Popup::Sequence_OnStepComplete() {
    if (_isOpening) {
        _onOpenEnd.Raise();
        if (_closePending || !_isOpening) {
            // A close asked during the open (or by a listener of its end) goes now.
            if (_isOpening) ProcessClose();
            return;
        }
        _isOpened = true;
        if (_canvasGroup) _canvasGroup->interactable(true);
        return;
    }
    if (_deactiveOnClosed)
        gameObject()->SetActive(false);
    else
        Engine::Object::Destroy(gameObject());
}

}  // namespace QorFramework
