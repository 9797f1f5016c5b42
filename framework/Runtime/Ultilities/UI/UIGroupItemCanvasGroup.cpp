/*
 * Builds the fade of one canvas group, or warns and returns null when there is none, so that Add
 * inserts nothing.
 */
#include "framework/Runtime/Ultilities/UI/UIGroupItemCanvasGroup.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

std::shared_ptr<Engine::Tween> UIGroupItemCanvasGroup::GetTween(UIGroup& /*uiGroup*/, float duration) {
    Engine::CanvasGroup* group = _canvasGroup ? _canvasGroup.get() : GetComponent<Engine::CanvasGroup>();
    if (!group) {
        QOR_LOG_WARNING_T(UIGroupItemCanvasGroup,
                          "'" + gameObject()->name() + "' has no CanvasGroup to fade");
        return nullptr;
    }
    // Set now, because the tween may begin later than the group appears.
    group->alpha(0);
    return Engine::Tweens::Fade(group, 1, duration)->SetStartValue(0)->SetEase(ease());
}

}  // namespace QorFramework
