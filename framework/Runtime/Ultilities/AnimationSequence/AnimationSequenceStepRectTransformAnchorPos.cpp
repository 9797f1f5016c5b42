/*
 * Animates the two-dimensional anchored position by handing its read, write, tween and distance
 * functions to the templates in AnimationSequenceStepAction. The target rectangle comes from there
 * too, and a missing one yields a null tween.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepRectTransformAnchorPos.h"

#include "engine/tween/Tweens.h"

namespace QorFramework {

namespace {
Engine::Vector2 Read(const Engine::RectTransform& rect) {
    return rect.anchoredPosition();
}
void Write(Engine::RectTransform& rect, Engine::Vector2 position) {
    rect.anchoredPosition(position);
}
}  // namespace

std::shared_ptr<Engine::Tween> AnimationSequenceStepRectTransformAnchorPos::GetTween(
    AnimationSequence& animationSequence) {
    const bool snapping = _snapping;
    // The stored value has three parts, but z is dropped here. Speed-based example: (0, 0) to (30,
    // 40) at speed 100 covers 50 units in 0.5 seconds.
    return MakeStepTween<Engine::Vector2>(
        animationSequence, Engine::Vector2{_value.x, _value.y}, Read, Write,
        [snapping](Engine::RectTransform* rect, Engine::Vector2 end, float duration) {
            return Engine::Tweens::AnchorPos(rect, end, duration, snapping);
        },
        [](Engine::Vector2 a, Engine::Vector2 b) { return Engine::Vector2::Distance(a, b); });
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepRectTransformAnchorPos::GetResetTween(
    AnimationSequence& animationSequence) {
    // The step's snapping flag is not passed on, as the end is simply the position just read.
    return MakeResetTween<Engine::Vector2>(
        animationSequence, Read, [](Engine::RectTransform* rect, Engine::Vector2 end, float duration) {
            return Engine::Tweens::AnchorPos(rect, end, duration);
        });
}

}  // namespace QorFramework
