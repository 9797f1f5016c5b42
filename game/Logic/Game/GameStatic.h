#pragma once

namespace Game {

// Reserved for game-wide constants of the start-up; it has none yet.
class GameStatic {
public:
    GameStatic() = delete;
};

}  // namespace Game
