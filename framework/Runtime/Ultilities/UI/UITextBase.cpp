/*
 * Finds the Text component on demand and caches it; Awake makes the first lookup early.
 */
#include "framework/Runtime/Ultilities/UI/UITextBase.h"

namespace QorFramework {

Engine::Text* UITextBase::text() {
    if (Engine::Text* t = _text.get()) return t;
    _text = GetComponent<Engine::Text>();
    return _text.get();
}

void UITextBase::Awake() {
    text();
}

}  // namespace QorFramework
