#pragma once

namespace Game {

// Rules of play that the board's logic and the scene share.
class BoardRules {
public:
    BoardRules() = delete;

    // Unscored stones in the queue at which it is full and the level is lost.
    static constexpr int kQueueMaxCount = 7;
};

}  // namespace Game
