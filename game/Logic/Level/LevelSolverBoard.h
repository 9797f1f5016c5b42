#pragma once

#include <vector>

#include "board/Solver/SolverBoard.h"

namespace Game {

class Level;
class Stone;

// The solver's view of a board the scene has built: the board library knows no stones or
// transforms, so the level side turns its own into plain data.
class LevelSolverBoard {
public:
    LevelSolverBoard() = delete;

    // The board the game has built, in its stones' order and with their ids.
    static SolverBoard FromLevel(const Level& level);
    // Stones the game has made and linked, with their layers and the ids meant for them (the
    // stones need not carry them yet).
    static SolverBoard FromStones(const std::vector<const Stone*>& stones, const std::vector<int>& layers,
                                  const std::vector<int>& ids);
};

}  // namespace Game
