#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The game scene: a camera, the board object with its builder, the play side of the level screen
// (LevelScreen) and, until the screens exist, the dev flow that opens the current level.
class GameScene {
public:
    GameScene() = delete;

    static void Build(Engine::Scene& scene);
};

}  // namespace Game
