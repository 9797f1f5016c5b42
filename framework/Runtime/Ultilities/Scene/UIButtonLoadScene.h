#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

// A button that starts a transition to the scene with the authored build index.
class UIButtonLoadScene : public MonoCached {
public:
    UIButtonLoadScene() { _receivesUpdates = false; }

    int sceneIndex() const { return _sceneIndex; }
    void sceneIndex(int value) { _sceneIndex = value; }
    // The button on this object, else the first one below it.
    Engine::Button* button();

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void Button_OnClick();

private:
    int _sceneIndex = 0;
    Engine::Ptr<Engine::Button> _button;
    Engine::Ptr<Engine::Button> _listened;
};

}  // namespace QorFramework
