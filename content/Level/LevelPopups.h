#pragma once

namespace Engine {
struct Prefab;
}

namespace Game {

// The popups of a level: the win popup with its celebration, the lose popup, the reward popup at
// the end of a reward stage, and the tutorial of the first level. Each is full screen over a
// dimmed backdrop, with its panel in the middle.
class LevelPopups {
public:
    LevelPopups() = delete;

    static const Engine::Prefab& Win();
    static const Engine::Prefab& Lose();
    static const Engine::Prefab& Reward();
    static const Engine::Prefab& Tutorial();
};

}  // namespace Game
