/*
 * Finds a button, subscribes to its clicks while the component lives, and unsubscribes on destroy.
 */
#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

#include "framework/Runtime/Components/QorComponentLookup.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

Engine::Button* UIButtonBase::button() {
    if (Engine::Button* b = _button.get()) return b;
    _button = QorComponentLookup::InSelfOrChildren<Engine::Button>(gameObject());
    return _button.get();
}

void UIButtonBase::Awake() {
    Engine::Button* b = button();
    if (!b) {
        QOR_LOG_WARNING("UIButtonBase", "'" + gameObject()->name() + "' has no button to listen to");
        return;
    }
    // The same base pointer and member are given to Remove later; the call is virtual, so a
    // subclass's override answers.
    b->onClick.Add(static_cast<UIButtonBase*>(this), &UIButtonBase::Button_OnClick);
    _listened = b;
}

void UIButtonBase::OnDestroy() {
    // Uses the button subscribed to, even if another was assigned since.
    if (Engine::Button* b = _listened.get())
        b->onClick.Remove(static_cast<UIButtonBase*>(this), &UIButtonBase::Button_OnClick);
    _listened.reset();
}

}  // namespace QorFramework
