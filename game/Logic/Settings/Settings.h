#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// The settings popup's panel of toggles, one row each: it takes the height of its rows when it
// first shows (690 for the three of music, sound and vibration).
class Settings : public QorFramework::MonoCached {
public:
    static constexpr float kRowHeight = 190;
    // Above the first row and below the last.
    static constexpr float kPadding = 60;
    static constexpr float PanelHeight(int rows) { return 2 * kPadding + kRowHeight * static_cast<float>(rows); }

    Settings() { _receivesUpdates = false; }

    void panelRect(Engine::RectTransform* value) { _panelRect = value; }

protected:
    void Start() override;

private:
    Engine::Ptr<Engine::RectTransform> _panelRect;
};

}  // namespace Game
