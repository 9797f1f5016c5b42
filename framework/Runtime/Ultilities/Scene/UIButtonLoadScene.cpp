/*
 * Passes a click on to the shared scene helper with this button's scene index.
 */
#include "framework/Runtime/Ultilities/Scene/UIButtonLoadScene.h"

#include "framework/Runtime/Ultilities/Scene/SceneLoaderHelper.h"

namespace QorFramework {

void UIButtonLoadScene::Button_OnClick() {
    SceneLoaderHelper::Load(_sceneIndex);
}

}  // namespace QorFramework
