#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

class UIGroupItem;

// A screen section that shows itself with one composed timeline and hides by playing it
// backwards. Each item places one tween at a time and for a length given as fractions of
// showDuration. The timeline is built once, on the first Show or animated Hide, and reused; it
// runs on scaled game time.
//
// A Show during a hide (or a Hide during a show) turns the timeline around where it stands, and
// only the completion of the direction that finishes runs. An immediate Hide rewinds a built
// timeline to its start, so the next Show plays the whole animation again.
class UIGroup final : public MonoCached {
public:
    using Callback = std::function<void()>;

    UIGroup() { _receivesUpdates = false; }

    float showDuration() const { return _showDuration; }
    void showDuration(float value) { _showDuration = value; }
    float hideDuration() const { return _hideDuration; }
    void hideDuration(float value) { _hideDuration = value; }
    std::vector<Engine::Ptr<UIGroupItem>>& items() { return _items; }
    // The CanvasGroup on the group's own object, looked up on first use.
    Engine::CanvasGroup* canvasGroup();
    // Null until the first Show or animated Hide.
    const std::shared_ptr<Engine::Sequence>& sequence() const { return _sequence; }

    void Show(Callback onComplete = nullptr);
    // Nothing happens (and onComplete is not called) while the group is not active in the hierarchy.
    void Hide(Callback onComplete = nullptr, bool immediately = false);

protected:
    void OnDestroy() override;

private:
    void EnsureSequence(bool fromShown);
    void BuildSequence();
    void Sequence_OnStepComplete();

    float _showDuration = 0.3f;
    float _hideDuration = 0.2f;
    std::vector<Engine::Ptr<UIGroupItem>> _items;
    Engine::Ptr<Engine::CanvasGroup> _canvasGroup;
    std::shared_ptr<Engine::Sequence> _sequence;
    Callback _onShowComplete;
    Callback _onHideComplete;
};

}  // namespace QorFramework
