#pragma once

namespace Engine {
struct Prefab;
class Scene;
}  // namespace Engine

namespace Game {

// The level's effects: an overlay canvas above the level screen and its popups carrying
// LevelEffects, and the templates of the clear burst and the win confetti it pools.
class LevelEffectsTemplate {
public:
    LevelEffectsTemplate() = delete;

    // Above the level's controls and popups, below the ads and the consent form.
    static constexpr int kSortingOrder = 20;

    static void Build(Engine::Scene& scene);
    static const Engine::Prefab& Burst();
    static const Engine::Prefab& Confetti();
};

}  // namespace Game
