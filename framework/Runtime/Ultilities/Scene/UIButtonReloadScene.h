#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

// A button that starts a transition to the active scene again.
class UIButtonReloadScene : public MonoCached {
public:
    UIButtonReloadScene() { _receivesUpdates = false; }

    // The button on this object, else the first one below it.
    Engine::Button* button();

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void Button_OnClick();

private:
    Engine::Ptr<Engine::Button> _button;
    Engine::Ptr<Engine::Button> _listened;
};

}  // namespace QorFramework
