#pragma once

namespace Engine {
struct Prefab;
}

namespace Game {

// The popup a booster introduces itself with, the first time it unlocks: its icon, its name,
// one line on what it does, the stock the player starts with, and OK.
class BoosterIntroTemplate {
public:
    BoosterIntroTemplate() = delete;

    static const Engine::Prefab& Popup();
};

}  // namespace Game
