#include "framework/Runtime/Ultilities/Scene/UIButtonReloadScene.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Scene/SceneLoaderHelper.h"

namespace QorFramework {

Engine::Button* UIButtonReloadScene::button() {
    if (!_button) {
        _button = GetComponent<Engine::Button>();
        if (!_button) _button = GetComponentInChildren<Engine::Button>(true);
    }
    return _button.get();
}

void UIButtonReloadScene::Awake() {
    Engine::Button* b = button();
    if (!b) {
        QOR_LOG_WARNING_T(UIButtonReloadScene, "'" + gameObject()->name() + "' has no Button to listen to");
        return;
    }
    b->onClick.Add(this, [this] { Button_OnClick(); });
    _listened = b;
}

void UIButtonReloadScene::OnDestroy() {
    if (Engine::Button* b = _listened.get()) b->onClick.Remove(this);
}

void UIButtonReloadScene::Button_OnClick() {
    SceneLoaderHelper::Reload();
}

}  // namespace QorFramework
