#pragma once

#include "framework/Runtime/Ultilities/Popup/PopupAnimation.h"

namespace QorFramework {

// Fades the popup's CanvasGroup in, from alpha 0 to 1, on the library's default ease.
class PopupAnimationFade final : public PopupAnimation {
public:
    PopupAnimationFade() = default;

    std::string displayName() const override { return "Fade"; }
    std::shared_ptr<Engine::Tween> GetTween(Popup& popup, float duration) override;
};

}  // namespace QorFramework
