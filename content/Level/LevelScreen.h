#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Game {

// The play side of the level screen, on a camera canvas of the board camera (drawn below the
// stones, so stones in the tray show over it): the target region the camera fits each board
// into, the pointer detector over that region, and the tray of seven slots. It also fits the
// camera to each board, gives the board object its booster runner, and adds the picking and the
// command stack. Canvas units follow the 1080-wide reference; the height varies with the aspect.
class LevelScreen {
public:
    LevelScreen() = delete;

    static constexpr int kSlotCount = 7;
    // Room kept clear above the board region for the back button, the title and the coin bar,
    // and below it for the tray, the booster buttons and a banner.
    static constexpr float kTopBand = 250;
    static constexpr float kBottomBand = 600;
    static constexpr float kSideMargin = 30;
    // The largest a stone grows on a small board, in canvas units: about a fifth of the width.
    static constexpr float kStoneSizeMax = 220;
    // The tray, in its own units: slots kSlotSpacing apart, scaled up by kTrayScale on the canvas.
    static constexpr float kSlotSpacing = 66;
    static constexpr float kTrayScale = 2.2f;
    static constexpr float kTrayCentreY = 480;

    // `camera` and `board` are the scene's camera and board objects, not yet in the scene.
    static void Build(Engine::Scene& scene, Engine::GameObject& camera, Engine::GameObject& board);
};

}  // namespace Game
