#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The start-up scene's service objects: the level-tuning sheet with its built-in copy.
class ServicesContent {
public:
    ServicesContent() = delete;

    static void Build(Engine::Scene& scene);
};

}  // namespace Game
