/*
 * Animates the anchored position with z included, through the same templates as the
 * two-dimensional step. GetTween moves the rectangle to its end value while building;
 * GetResetTween only reads it.
 */
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepRectTransformAnchorPos3D.h"

#include "engine/tween/Tweens.h"

namespace QorFramework {

namespace {
Engine::Vector3 Read(const Engine::RectTransform& rect) {
    return rect.anchoredPosition3D();
}
void Write(Engine::RectTransform& rect, Engine::Vector3 position) {
    rect.anchoredPosition3D(position);
}
}  // namespace

std::shared_ptr<Engine::Tween> AnimationSequenceStepRectTransformAnchorPos3D::GetTween(
    AnimationSequence& animationSequence) {
    const bool snapping = _snapping;
    // Relative, speed-based example: from (10, 0, 5) a value of (1, 2, 2) ends at (11, 2, 7); the
    // distance is 3, so speed 2 gives 1.5 seconds.
    return MakeStepTween<Engine::Vector3>(
        animationSequence, _value, Read, Write,
        [snapping](Engine::RectTransform* rect, Engine::Vector3 end, float duration) {
            return Engine::Tweens::AnchorPos3D(rect, end, duration, snapping);
        },
        [](Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector3::Distance(a, b); });
}

std::shared_ptr<Engine::Tween> AnimationSequenceStepRectTransformAnchorPos3D::GetResetTween(
    AnimationSequence& animationSequence) {
    // Start and end are both the current position and the duration is 0, whatever the step's own
    // duration says.
    return MakeResetTween<Engine::Vector3>(
        animationSequence, Read, [](Engine::RectTransform* rect, Engine::Vector3 end, float duration) {
            return Engine::Tweens::AnchorPos3D(rect, end, duration);
        });
}

}  // namespace QorFramework
