#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The game scene: a camera, the board object with its builder, the play side of the level screen
// (LevelScreen), the screens around it (MetaScreens: loading, home, popups) and, until the level's
// results exist, the dev flow that builds the level again after each result.
class GameScene {
public:
    GameScene() = delete;

    static void Build(Engine::Scene& scene);
};

}  // namespace Game
