/*
 * Counts the panel's direct children as rows once, at start: two give 500.
 */
#include "game/Logic/Settings/Settings.h"

namespace Game {

void Settings::Start() {
    if (Engine::RectTransform* panel = _panelRect.get())
        panel->sizeDelta({panel->sizeDelta().x, PanelHeight(panel->childCount())});
}

}  // namespace Game
