#pragma once

#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// Marks the reward panel of the win popup; the celebration drives it from outside.
class LevelReward : public QorFramework::MonoCached {
public:
    LevelReward() { _receivesUpdates = false; }
};

}  // namespace Game
