#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The screens around the board, on an overlay canvas above the level: the home screen, the root
// every popup opens under, and the game's way in (GameStart: loading, then level 1 or home).
class MetaScreens {
public:
    MetaScreens() = delete;

    // Sorting order of the overlay canvas: above the level screen's canvases.
    static constexpr int kSortingOrder = 10;

    static void Build(Engine::Scene& scene);
};

}  // namespace Game
