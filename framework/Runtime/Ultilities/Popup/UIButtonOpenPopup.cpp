#include "framework/Runtime/Ultilities/Popup/UIButtonOpenPopup.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"

namespace QorFramework {

Engine::Button* UIButtonOpenPopup::button() {
    if (!_button) {
        _button = GetComponent<Engine::Button>();
        if (!_button) _button = GetComponentInChildren<Engine::Button>(true);
    }
    return _button.get();
}

void UIButtonOpenPopup::Awake() {
    Engine::Button* b = button();
    if (!b) {
        QOR_LOG_WARNING_T(UIButtonOpenPopup, "'" + gameObject()->name() + "' has no Button to listen to");
        return;
    }
    b->onClick.Add(this, [this] { Button_OnClick(); });
    _listened = b;
}

void UIButtonOpenPopup::OnDestroy() {
    if (Engine::Button* b = _listened.get()) b->onClick.Remove(this);
}

void UIButtonOpenPopup::Button_OnClick() {
    SpawnPopup();
}

void UIButtonOpenPopup::HandleSpawnPopup(Popup* /*popup*/) {}

Popup* UIButtonOpenPopup::SpawnPopup() {
    if (!_popup) {
        QOR_LOG_WARNING_T(UIButtonOpenPopup, "'" + gameObject()->name() + "' has no popup template");
        return nullptr;
    }
    Popup* popup = PopupManager::Create(*_popup);
    if (!popup) return nullptr;
    eventSpawnPopup.Raise(popup);
    HandleSpawnPopup(popup);
    return popup;
}

}  // namespace QorFramework
