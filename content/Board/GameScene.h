#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The game scene, first form: a camera, the board object with its builder, and the first look
// that opens the current level.
class GameScene {
public:
    GameScene() = delete;

    static void Build(Engine::Scene& scene);
};

}  // namespace Game
