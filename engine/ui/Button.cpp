/*
 * Turns pointer events and property changes into a button state and shows that state as a tint on
 * a graphic. The pointer handlers keep two lists of pointer ids, those pressed and those over the
 * button, and currentState() works the state out from these lists and IsInteractable() when asked,
 * so no state is stored that could go stale. Changes end in ApplyTint(), which is safe to repeat
 * because it sets the tint afresh rather than adding to it.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Button::interactable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    // A press held at this moment is forgotten, so switching the flag back on before release shows
    // Highlighted, not Pressed.
    if (!value) _pressedBy.clear();
    ApplyTint();
}

bool Button::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::Resolve(transform()).interactable;
}

void Button::transition(Transition value) {
    _transition = value;
    ApplyTint();
}

Graphic* Button::targetGraphic() const {
    // Once a target has been set, even to null, the object's own Graphic is no longer looked up.
    if (_targetSet) return _targetGraphic.get();
    return gameObject() ? GetComponent<Graphic>() : nullptr;
}

void Button::targetGraphic(Graphic* value) {
    _targetGraphic = value;
    _targetSet = true;
    ApplyTint();
}

void Button::normalColor(Color value) {
    _normalColor = value;
    ApplyTint();
}

void Button::highlightedColor(Color value) {
    _highlightedColor = value;
    ApplyTint();
}

void Button::pressedColor(Color value) {
    _pressedColor = value;
    ApplyTint();
}

void Button::disabledColor(Color value) {
    _disabledColor = value;
    ApplyTint();
}

Button::State Button::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // The same pointer must be in both lists: if pointer 1 pressed and slid off while pointer 2
    // hovers, the result is Highlighted.
    for (int id : _pressedBy)
        if (Has(_over, id)) return State::Pressed;
    return _over.empty() ? State::Normal : State::Highlighted;
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    if (!Has(_pressedBy, eventData.pointerId)) _pressedBy.push_back(eventData.pointerId);
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    // Runs even when not interactable, or the id would stay listed after the release.
    Drop(_pressedBy, eventData.pointerId);
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    // Listeners may destroy the button; nothing here touches it afterwards.
    onClick.Raise();
}

void Button::OnPointerEnter(PointerEventData& eventData) {
    if (!Has(_over, eventData.pointerId)) _over.push_back(eventData.pointerId);
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData& eventData) {
    Drop(_over, eventData.pointerId);
    ApplyTint();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::Update() {
    ApplyTint();
}

void Button::OnDisable() {
    _pressedBy.clear();
    _over.clear();
    if (Graphic* g = _tinted.get()) g->tint(Color::white());
    _tinted.reset();
}

void Button::ApplyTint() {
    Graphic* target = targetGraphic();
    if (Graphic* old = _tinted.get(); old && old != target) old->tint(Color::white());
    _tinted = target;
    if (!target) return;
    // Tested before currentState(), which would report Disabled for an inactive button and leave
    // the disabled colour on the graphic.
    if (_transition == Transition::None || !isActiveAndEnabled()) {
        target->tint(Color::white());
        return;
    }
    switch (currentState()) {
        case State::Normal:
            target->tint(_normalColor);
            break;
        case State::Highlighted:
            target->tint(_highlightedColor);
            break;
        case State::Pressed:
            target->tint(_pressedColor);
            break;
        case State::Disabled:
            target->tint(_disabledColor);
            break;
    }
}

void Button::Drop(std::vector<int>& ids, int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

bool Button::Has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace Engine
