#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimation.h"

namespace QorFramework {

// A modal panel: opens with its authored animations, closes by playing them backwards, and is
// then deactivated (deactiveOnClosed) or destroyed. Its object carries a CanvasGroup, which the
// popup keeps non-interactable while it opens and while it closes: its buttons (and the keys that
// press them) answer only once it has opened, so a quick double tap cannot act twice.
//
// Opening runs whenever the component is enabled: the popup goes on top of PopupManager's stack
// (the popup below stops hearing the back key) and plays its sequence from the start. The
// sequence is built once, runs on unscaled time, and is reused for every close and later open.
// A close asked while it opens is kept and starts the moment the open ends; one asked while it
// closes changes nothing. The back key is heard only once it has opened.
class Popup final : public MonoCached {
public:
    Popup() = default;

    // Seconds; authored at no less than 0.01.
    float openDuration() const { return _openDuration; }
    void openDuration(float value) { _openDuration = value; }
    // The close plays the open backwards at the rate openDuration / closeDuration.
    float closeDuration() const { return _closeDuration; }
    void closeDuration(float value) { _closeDuration = value; }
    // A locked popup ignores Close and the back key; CloseForced still closes it.
    bool isLocked() const { return _isLocked; }
    void isLocked(bool value) { _isLocked = value; }
    bool deactiveOnClosed() const { return _deactiveOnClosed; }
    void deactiveOnClosed(bool value) { _deactiveOnClosed = value; }
    // The authored open animations, applied in order when the sequence is built.
    std::vector<std::unique_ptr<PopupAnimation>>& animations() { return _animations; }

    Engine::Event<>& onOpenStart() { return _onOpenStart; }
    Engine::Event<>& onOpenEnd() { return _onOpenEnd; }
    Engine::Event<>& onCloseStart() { return _onCloseStart; }
    Engine::Event<>& onCloseEnd() { return _onCloseEnd; }

    // Null until the first open.
    const std::shared_ptr<Engine::Sequence>& sequence() const { return _sequence; }
    Engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    // The top of the stack: the one popup that polls the back key.
    bool isEnabled() const { return _isEnabled; }
    bool isOpening() const { return _isOpening; }
    // Opened and no close begun or waiting: the popup takes input.
    bool isOpened() const { return _isOpened; }
    // A close was asked while opening; it starts when the open ends.
    bool isClosePending() const { return _closePending; }

    void Close();
    void CloseForced();
    void SetEnabled(bool enabled) { _isEnabled = enabled; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ConstructSequence();
    void ProcessClose();
    void Sequence_OnStepComplete();

    float _openDuration = 0.2f;
    float _closeDuration = 0.2f;
    bool _isLocked = false;
    bool _deactiveOnClosed = false;
    std::vector<std::unique_ptr<PopupAnimation>> _animations;
    Engine::Event<> _onOpenStart;
    Engine::Event<> _onOpenEnd;
    Engine::Event<> _onCloseStart;
    Engine::Event<> _onCloseEnd;
    bool _isOpening = false;
    bool _isOpened = false;
    bool _closePending = false;
    bool _isEnabled = false;
    std::shared_ptr<Engine::Sequence> _sequence;
    Engine::Ptr<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace QorFramework
