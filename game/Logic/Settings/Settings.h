#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The settings popup's panel of toggles, given its fixed height when it first shows.
class Settings : public QorFramework::MonoCached {
public:
    static constexpr float kPanelHeight = 690;

    Settings() { _receivesUpdates = false; }

    void panelRect(Engine::RectTransform* value) { _panelRect = value; }

protected:
    void Start() override;

private:
    Engine::Ptr<Engine::RectTransform> _panelRect;
};

}  // namespace Game
