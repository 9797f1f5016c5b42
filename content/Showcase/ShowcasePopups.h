#pragma once

namespace Engine {
struct Prefab;
}

namespace Game {

// The showcase's two popup templates. The first ("Well done!") is kept when closed and opens the
// second over itself; both dim what is behind them, fade in and pop their panel up.
class ShowcasePopups {
public:
    ShowcasePopups() = delete;

    static const Engine::Prefab& First();
    static const Engine::Prefab& Second();
};

}  // namespace Game
