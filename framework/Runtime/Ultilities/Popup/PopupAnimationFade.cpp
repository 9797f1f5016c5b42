#include "framework/Runtime/Ultilities/Popup/PopupAnimationFade.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace QorFramework {

std::shared_ptr<Engine::Tween> PopupAnimationFade::GetTween(Popup& popup, float duration) {
    Engine::CanvasGroup* group = popup.canvasGroup();
    if (!group) return nullptr;
    // Shown at once, as the target of a From tween would be: a window that opens late must not
    // leave the panel fully visible until then.
    group->alpha(0);
    return Engine::Tweens::Fade(group, 1, duration)->SetStartValue(0);
}

}  // namespace QorFramework
