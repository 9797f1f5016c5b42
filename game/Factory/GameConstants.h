#pragma once

#include "board/Level/BoardRules.h"

namespace Game {

class GameConstants {
public:
    GameConstants() = delete;

    // Unscored stones in the queue at which it is full and the level is lost.
    static int queueMaxCount() { return BoardRules::kQueueMaxCount; }
};

}  // namespace Game
