#pragma once

#include <vector>

#include "board/Level/LevelDealer.h"
#include "board/Solver/SolverBoard.h"

namespace Game {

class SolverPosition;

// A player-like bot for measuring how hard a level feels to a person: it knows only what the
// screen shows (the kinds of free stones and of stones partly in sight, never a kind under a
// stone that is fully covered), plays the careful strategy (complete and pair what waits in the
// tray, open a new kind only when it has to, one move of lookahead over what it can see), and at
// `slipRate` of its taps slips to a free stone drawn at random, as a person's finger does.
// Everything it draws (ties, slips) comes from `bytes`, a fixed number of draws per tap, so a
// seed repeats a game and hidden kinds never change what it draws.
class SolverPlayerBot {
public:
    struct Options {
        double slipRate = 0.05;
        int traySize;
        Options();
    };

    struct Result {
        bool won = false;
        // Stone indices (board order) in the order tapped; the last one lost the level when not won.
        std::vector<int> taps;
        int slips = 0;
    };

    static Result Play(const SolverBoard& board, const Options& options, const LevelDealer::ByteSource& bytes);

    // Whether a player sees the kind of a stone still on the board: it is free, or some part of
    // its face shows past the stones that remain on it.
    static bool Sees(const SolverPosition& position, int stone);
};

}  // namespace Game
