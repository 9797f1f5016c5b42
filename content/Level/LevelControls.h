#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The controls over the board, on an overlay canvas: the back and pause buttons, "Level N" and
// the coin bar at the top, the three booster buttons under the tray (room for a banner stays free below
// them). The level screen's logic (LevelGUI, its show conditions and the keys) sits on the
// canvas; the controls are its UI group. Popups open in the meta screens' layer, above it.
class LevelControls {
public:
    LevelControls() = delete;

    static constexpr float kTopBarY = -120;
    static constexpr float kBoosterY = 265;
    static constexpr float kBoosterSpacing = 260;

    static void Build(Engine::Scene& scene);
};

}  // namespace Game
