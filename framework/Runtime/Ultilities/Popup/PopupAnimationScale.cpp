/*
 * Builds the tween that scales a popup, or a chosen target, as it opens.
 */
#include "framework/Runtime/Ultilities/Popup/PopupAnimationScale.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace QorFramework {

std::shared_ptr<Engine::Tween> PopupAnimationScale::GetTween(Popup& popup, float duration) {
    Engine::Transform* target = _target ? _target.get() : popup.transformCached();
    if (!target) return nullptr;
    const Engine::Vector3 start{_scaleStart, _scaleStart, _scaleStart};
    // Applied at once, because a window that starts late would otherwise show the target at its
    // old size until the tween begins.
    target->localScale(start);
    return Engine::Tweens::Scale(target, _scaleEnd, duration)->SetStartValue(start)->SetEase(_ease);
}

}  // namespace QorFramework
