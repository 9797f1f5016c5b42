#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

// Base of the game's buttons: listens to the button on its object (or the first one below it)
// and answers every click with Button_OnClick, which subclasses override. Subclasses that
// override Awake or OnDestroy call the base first.
class UIButtonBase : public MonoCached {
public:
    // The cached button; when none or destroyed, the one on this object, else the first one
    // among its descendants.
    Engine::Button* button();
    // Authored: the button to listen to, set before the object comes to life.
    void button(Engine::Button* value) { _button = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void Button_OnClick() {}

private:
    Engine::Ptr<Engine::Button> _button;
    // The button the listener was added to, so the same one loses it again.
    Engine::Ptr<Engine::Button> _listened;
};

}  // namespace QorFramework
