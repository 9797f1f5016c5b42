#include "framework/Runtime/Ultilities/Scene/UIButtonLoadScene.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Scene/SceneLoaderHelper.h"

namespace QorFramework {

Engine::Button* UIButtonLoadScene::button() {
    if (!_button) {
        _button = GetComponent<Engine::Button>();
        if (!_button) _button = GetComponentInChildren<Engine::Button>(true);
    }
    return _button.get();
}

void UIButtonLoadScene::Awake() {
    Engine::Button* b = button();
    if (!b) {
        QOR_LOG_WARNING_T(UIButtonLoadScene, "'" + gameObject()->name() + "' has no Button to listen to");
        return;
    }
    b->onClick.Add(this, [this] { Button_OnClick(); });
    _listened = b;
}

void UIButtonLoadScene::OnDestroy() {
    if (Engine::Button* b = _listened.get()) b->onClick.Remove(this);
}

void UIButtonLoadScene::Button_OnClick() {
    SceneLoaderHelper::Load(_sceneIndex);
}

}  // namespace QorFramework
