/*
 * Scales a target between a normal and a pressed size from pointer events. Presses play one kept
 * tween forward and releases play it backward, so a change of direction midway continues from the
 * current size.
 */
#include "framework/Runtime/Ultilities/UI/UIGraphicScale.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace QorFramework {

void UIGraphicScale::OnPointerDown(Engine::PointerEventData&) {
    _isDown = true;
    ScaleUp();
}

void UIGraphicScale::OnPointerUp(Engine::PointerEventData&) {
    _isDown = false;
    ScaleDown();
}

void UIGraphicScale::OnPointerEnter(Engine::PointerEventData&) {
    // Sliding back on while still held presses again; a pointer that merely hovers does nothing.
    if (_isDown) ScaleUp();
}

void UIGraphicScale::OnPointerExit(Engine::PointerEventData&) {
    if (_isDown) ScaleDown();
}

void UIGraphicScale::OnPointerClick(Engine::PointerEventData&) {}

void UIGraphicScale::OnDisable() {
    _isDown = false;
    if (!_tween) return;
    // Rewinding first puts the target back at its normal scale; killing alone would leave it part
    // way.
    _tween->Rewind();
    _tween->Kill();
    _tween.reset();
}

void UIGraphicScale::OnDestroy() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

// Built once and replayed both ways; the start is fixed, so replays never drift.
void UIGraphicScale::InitTween() {
    // New scale or speed settings take effect only when the tween is next built, for example after
    // a disable.
    if (_tween && _tween->IsActive()) return;
    Engine::Transform* target = _tfTarget ? _tfTarget.get() : transformCached();
    const float normal = _scaleValue.x;
    const float pressed = _scaleValue.y;
    const float speed = _scaleSpeed < kMinSpeed ? kMinSpeed : _scaleSpeed;
    // From 1 to 0.9 at speed 1 takes 0.1 seconds; the minimum speed keeps the divisor above zero.
    _tween = Engine::Tweens::Scale(target, pressed, std::fabs(normal - pressed) / speed)
                 ->SetStartValue({normal, normal, normal})
                 ->SetAutoKill(false)
                 ->SetUpdate(true);
    _tween->Goto(0);
}

// Toward the pressed scale.
void UIGraphicScale::ScaleUp() {
    InitTween();
    _tween->PlayForward();
}

// Back toward the normal scale.
void UIGraphicScale::ScaleDown() {
    InitTween();
    _tween->PlayBackwards();
}

}  // namespace QorFramework
