/*
 * Passes a click on to the shared helper, which reloads the active scene.
 */
#include "framework/Runtime/Ultilities/Scene/UIButtonReloadScene.h"

#include "framework/Runtime/Ultilities/Scene/SceneLoaderHelper.h"

namespace QorFramework {

void UIButtonReloadScene::Button_OnClick() {
    SceneLoaderHelper::Reload();
}

}  // namespace QorFramework
