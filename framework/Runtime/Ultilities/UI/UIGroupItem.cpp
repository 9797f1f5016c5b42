/*
 * Scales an item's two fractions by the group's show duration: with showDuration 0.5, duration 0.4
 * and insertTime 0.6, a tween of length 0.2 goes in at 0.3.
 */
#include "framework/Runtime/Ultilities/UI/UIGroupItem.h"

#include "framework/Runtime/Ultilities/UI/UIGroup.h"

namespace QorFramework {

void UIGroupItem::Add(UIGroup& uiGroup) {
    Engine::Sequence* sequence = uiGroup.sequence().get();
    if (!sequence) return;
    std::shared_ptr<Engine::Tween> tween = GetTween(uiGroup, _duration * uiGroup.showDuration());
    if (tween) sequence->Insert(_insertTime * uiGroup.showDuration(), std::move(tween));
}

std::shared_ptr<Engine::Tween> UIGroupItem::GetTween(UIGroup& /*uiGroup*/, float /*duration*/) {
    return nullptr;
}

}  // namespace QorFramework
