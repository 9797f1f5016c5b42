#pragma once

#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace QorFramework {

// A button that starts a transition to the scene with the authored build index.
class UIButtonLoadScene : public UIButtonBase {
public:
    UIButtonLoadScene() { _receivesUpdates = false; }

    int sceneIndex() const { return _sceneIndex; }
    void sceneIndex(int value) { _sceneIndex = value; }

protected:
    void Button_OnClick() override;

private:
    int _sceneIndex = 0;
};

}  // namespace QorFramework
