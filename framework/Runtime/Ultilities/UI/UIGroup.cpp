#include "framework/Runtime/Ultilities/UI/UIGroup.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItem.h"

namespace QorFramework {

Engine::CanvasGroup* UIGroup::canvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetComponent<Engine::CanvasGroup>();
    return _canvasGroup.get();
}

void UIGroup::Show(Callback onComplete) {
    gameObject()->SetActive(true);
    _onShowComplete = std::move(onComplete);
    EnsureSequence(false);
    _sequence->SetTimeScale(1);
    _sequence->PlayForward();
}

void UIGroup::Hide(Callback onComplete, bool immediately) {
    if (!gameObject()->activeInHierarchy()) return;
    if (Engine::CanvasGroup* group = canvasGroup()) group->interactable(false);
    _onHideComplete = std::move(onComplete);
    if (immediately) {
        // Back to the start, without running either completion: a later Show must play.
        if (_sequence) _sequence->Rewind(true);
        gameObject()->SetActive(false);
        if (Callback done = _onHideComplete) done();
        return;
    }
    EnsureSequence(true);
    // A hide authored to take no time still runs the timeline back, in one update.
    _sequence->SetTimeScale(_showDuration / std::max(_hideDuration, 1e-4f));
    _sequence->PlayBackwards();
}

void UIGroup::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void UIGroup::EnsureSequence(bool fromShown) {
    if (!_sequence) {
        BuildSequence();
        return;
    }
    if (_sequence->IsActive()) return;
    // A timeline dies with any of its targets; without a new one the group would never finish a
    // show or a hide again. A hide goes back from the shown end of the new one.
    BuildSequence();
    if (fromShown) _sequence->Goto(_sequence->Duration());
}

void UIGroup::BuildSequence() {
    _sequence = Engine::Tweens::NewSequence();
    if (_items.empty()) {
        _sequence->AppendInterval(0.01f);
    } else {
        for (const Engine::Ptr<UIGroupItem>& item : _items)
            if (UIGroupItem* live = item.get()) live->Add(*this);
    }
    Engine::Ptr<UIGroup> self(this);
    _sequence
        ->OnStepComplete([self] {
            if (UIGroup* group = self.get()) group->Sequence_OnStepComplete();
        })
        ->SetAutoKill(false)
        ->Pause();
}

void UIGroup::Sequence_OnStepComplete() {
    if (_sequence->IsBackwards()) {
        gameObject()->SetActive(false);
        if (Callback done = _onHideComplete) done();
        return;
    }
    if (Engine::CanvasGroup* group = canvasGroup()) group->interactable(true);
    if (Callback done = _onShowComplete) done();
}

}  // namespace QorFramework
