/*
 * Turns an animation's fractional window into seconds, asks the derived class for a tween of that
 * length and adds it to the popup's sequence.
 */
#include "framework/Runtime/Ultilities/Popup/PopupAnimation.h"

#include <algorithm>

#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace QorFramework {

std::shared_ptr<Engine::Tween> PopupAnimation::GetTween(Popup& /*popup*/, float /*duration*/) {
    return nullptr;
}

void PopupAnimation::Apply(Popup& popup, Engine::Sequence& sequence) {
    const float start = popup.openDuration() * _durationRange.x;
    // An open of 0.2 with a window from 0.5 to 1 starts at 0.1 and lasts 0.1; an empty or reversed
    // window still gets 0.01.
    const float duration = std::max(popup.openDuration() * (_durationRange.y - _durationRange.x), 0.01f);
    std::shared_ptr<Engine::Tween> tween = GetTween(popup, duration);
    if (!tween) return;
    if (start > 0)
        sequence.Insert(start, std::move(tween));
    else
        sequence.Join(std::move(tween));
}

}  // namespace QorFramework
