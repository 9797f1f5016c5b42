/*
 * Hands its transform to PopupManager on Awake, replacing any root set earlier.
 */
#include "framework/Runtime/Ultilities/Popup/PopupRootSetter.h"

#include "framework/Runtime/Ultilities/Popup/PopupManager.h"

namespace QorFramework {

void PopupRootSetter::Awake() {
    PopupManager::SetRoot(transform());
}

}  // namespace QorFramework
