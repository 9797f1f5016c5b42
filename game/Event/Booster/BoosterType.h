#pragma once

namespace Game {

// The three boosters; the numbers are stored and sent as they are.
enum class BoosterType : int { Undo = 0, Match = 1, Shuffle = 2 };

}  // namespace Game
