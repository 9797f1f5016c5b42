#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/Solver/SolverBoard.h"

namespace Game {

// Decides whether a dealt board can be cleared without boosters, by depth-first search over the
// taken stones. "Winnable" comes with an order of taps that wins; "unwinnable" means the search
// was exhausted; past the budget the answer is "unknown".
//
// It remembers positions proven lost (the taken stones decide the tray), tries kinds already in
// the tray first, tries only one of several free stones of a kind that cover nothing (they are
// alike), and forces a move only by this rule: when every stone of a kind still on the board is
// free and they just fill the tray's count of that kind to three, and the tray has room for them
// on the way, taking them at once loses nothing (any win takes them later, and taking them
// earlier leaves a smaller tray and more free stones at every later step).
class Solver {
public:
    enum class Answer { Winnable, Unwinnable, Unknown };

    struct Options {
        // Positions searched before giving up; 0 for no limit.
        int64_t budgetNodes = 2'000'000;
        // Seconds of search before giving up; 0 for no limit.
        double budgetSeconds = 0;
        // Waiting stones that lose the level.
        int traySize;
        Options();
    };

    struct Result {
        Answer answer = Answer::Unknown;
        int64_t nodes = 0;
        double seconds = 0;
        // For a winnable board: stone indices (board order) in the order to tap them.
        std::vector<int> order;
    };

    static Result Solve(const SolverBoard& board, const Options& options = Options());

    static std::string_view Name(Answer answer);
};

}  // namespace Game
