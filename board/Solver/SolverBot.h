#pragma once

#include "board/Level/LevelDealer.h"
#include "board/Solver/SolverBoard.h"

namespace Game {

// A careful, human-like player for measuring how hard a deal feels: it sees the free stones and
// what taking one would uncover, prefers completing and pairing kinds in the tray, avoids
// opening new kinds when the tray fills, and looks one move ahead. Optionally it has Shuffles,
// spent when the tray is nearly full and nothing free matches it (or no move is safe), and Undos,
// spent when no move is safe: the latest collect still waiting goes back and is not taken again
// at once.
class SolverBot {
public:
    struct Options {
        int undo = 0;
        int shuffle = 0;
        int traySize;
        Options();
    };

    // True when the bot clears the board. Ties and shuffles draw from `bytes`.
    static bool Play(const SolverBoard& board, const Options& options, const LevelDealer::ByteSource& bytes);
};

}  // namespace Game
