/*
 * Builds one nested sequence in which the position, scale, rotation and size tweens run side by
 * side, each from rest plus offset back to rest. The rest values are read from the target on every
 * call, so it has to stand at rest when GetTween runs.
 */
#include "framework/Runtime/Ultilities/UI/UIGroupItemRectTransform.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

namespace {
// Compared with a squared length, so an offset shorter than about 1e-5 counts as zero.
constexpr float kZero = 1e-10f;
bool IsZero(Engine::Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z < kZero;
}
bool IsZero(Engine::Vector2 v) {
    return v.x * v.x + v.y * v.y < kZero;
}
}  // namespace

std::shared_ptr<Engine::Tween> UIGroupItemRectTransform::GetTween(UIGroup& /*uiGroup*/, float duration) {
    Engine::RectTransform* target = _target ? _target.get() : gameObject()->rectTransform();
    if (!target) {
        QOR_LOG_WARNING_T(UIGroupItemRectTransform, "'" + gameObject()->name() + "' has no RectTransform");
        return nullptr;
    }
    auto sequence = Engine::Tweens::NewSequence();
    bool any = false;
    // Each offset shows at once; the rest value it returns to is read first.
    if (!IsZero(_position)) {
        const Engine::Vector3 rest = target->anchoredPosition3D();
        const Engine::Vector3 start = rest + _position;
        target->anchoredPosition3D(start);
        sequence->Join(
            Engine::Tweens::AnchorPos3D(target, rest, duration)->SetStartValue(start)->SetEase(ease()));
        any = true;
    }
    if (!IsZero(_scale)) {
        const Engine::Vector3 rest = target->localScale();
        // The offset is added, not multiplied: a rest scale of 1 with an offset of -0.2 starts at
        // 0.8.
        const Engine::Vector3 start = rest + _scale;
        target->localScale(start);
        sequence->Join(
            Engine::Tweens::Scale(target, rest.x, duration)->SetStartValue(start)->SetEase(ease()));
        any = true;
    }
    if (!IsZero(_rotate)) {
        const Engine::Vector3 rest = target->localEulerAngles();
        // The sum is not wrapped to one turn: rest 0 with an offset of 720 starts at 720.
        const Engine::Vector3 start = rest + _rotate;
        target->localEulerAngles(start);
        sequence->Join(Engine::Tweens::LocalRotate(target, rest, duration, Engine::RotateMode::Beyond360)
                           ->SetStartValue(start)
                           ->SetEase(ease()));
        any = true;
    }
    if (!IsZero(_size)) {
        const Engine::Vector2 rest = target->sizeDelta();
        const Engine::Vector2 start = rest + _size;
        target->sizeDelta(start);
        sequence->Join(
            Engine::Tweens::SizeDelta(target, rest, duration)->SetStartValue(start)->SetEase(ease()));
        any = true;
    }
    // With no offset set, the empty sequence is killed instead of being left behind, and null
    // makes Add place nothing.
    if (!any) {
        sequence->Kill();
        return nullptr;
    }
    return sequence;
}

}  // namespace QorFramework
