#pragma once

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

class Popup;

// A button that opens a popup from its template on every click.
class UIButtonOpenPopup : public MonoCached {
public:
    UIButtonOpenPopup() { _receivesUpdates = false; }

    const Engine::Prefab* popup() const { return _popup; }
    void popup(const Engine::Prefab* value) { _popup = value; }
    // The button on this object, else the first one below it.
    Engine::Button* button();

    // Raised with every popup the button opens.
    Engine::Event<Popup*> eventSpawnPopup;

    // Null (logged) without a template.
    Popup* SpawnPopup();

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void Button_OnClick();
    virtual void HandleSpawnPopup(Popup* popup);

private:
    const Engine::Prefab* _popup = nullptr;
    Engine::Ptr<Engine::Button> _button;
    Engine::Ptr<Engine::Button> _listened;
};

}  // namespace QorFramework
