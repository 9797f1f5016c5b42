#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItem.h"

namespace QorFramework {

// Fades a CanvasGroup (its own unless one is set) in from alpha 0 to 1.
class UIGroupItemCanvasGroup final : public UIGroupItem {
public:
    UIGroupItemCanvasGroup() = default;

    Engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    void canvasGroup(Engine::CanvasGroup* value) { _canvasGroup = value; }

    std::shared_ptr<Engine::Tween> GetTween(UIGroup& uiGroup, float duration) override;

private:
    Engine::Ptr<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace QorFramework
