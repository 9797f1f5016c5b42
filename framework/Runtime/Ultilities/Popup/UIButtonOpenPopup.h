#pragma once

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"

namespace QorFramework {

class Popup;

// A button that opens a popup from its template on every click.
class UIButtonOpenPopup : public UIButtonBase {
public:
    UIButtonOpenPopup() { _receivesUpdates = false; }

    const Engine::Prefab* popup() const { return _popup; }
    void popup(const Engine::Prefab* value) { _popup = value; }

    // Raised with every popup the button opens.
    Engine::Event<Popup*> eventSpawnPopup;

    // Null (logged) without a template.
    Popup* SpawnPopup();

protected:
    void Button_OnClick() override;
    virtual void HandleSpawnPopup(Popup* popup);

private:
    const Engine::Prefab* _popup = nullptr;
};

}  // namespace QorFramework
