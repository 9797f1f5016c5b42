#include "framework/Runtime/Ultilities/UI/UIButtonOpenURL.h"

#include "engine/platform/Application.h"

namespace QorFramework {

// The platform opens http and https addresses only, and logs what it refuses.
void UIButtonOpenURL::Button_OnClick() {
    Engine::Application::OpenURL(_strURL);
}

}  // namespace QorFramework
