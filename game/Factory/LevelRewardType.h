#pragma once

namespace Game {

// What a level-reward stage pays out.
enum class LevelRewardType : int { Coin = 0 };

}  // namespace Game
