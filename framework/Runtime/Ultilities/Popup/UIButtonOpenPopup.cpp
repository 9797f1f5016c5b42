/*
 * Opens the template's popup through PopupManager on a click, then notifies the event's listeners
 * and, after them, the overridable hook.
 */
#include "framework/Runtime/Ultilities/Popup/UIButtonOpenPopup.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"

namespace QorFramework {

void UIButtonOpenPopup::Button_OnClick() {
    SpawnPopup();
}

// Does nothing here; a derived button overrides it to set up the popup it has just spawned.
void UIButtonOpenPopup::HandleSpawnPopup(Popup* /*popup*/) {}

Popup* UIButtonOpenPopup::SpawnPopup() {
    if (!_popup) {
        QOR_LOG_WARNING_T(UIButtonOpenPopup, "'" + gameObject()->name() + "' has no popup template");
        return nullptr;
    }
    Popup* popup = PopupManager::Create(*_popup);
    if (!popup) return nullptr;
    // An active template has already opened inside Create, so listeners added here are too late
    // for its open start.
    eventSpawnPopup.Raise(popup);
    HandleSpawnPopup(popup);
    return popup;
}

}  // namespace QorFramework
