#pragma once

#include <cstdint>
#include <memory>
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

// Many questions about positions of one board, as the traps along a game ask them: what a
// question proves lost is kept for the next (a position is lost however it was reached), so a
// game's worth of questions costs little more than one search. The budget is per question.
class SolverProver {
public:
    SolverProver(const SolverBoard& board, const Solver::Options& options);
    ~SolverProver();
    SolverProver(const SolverProver&) = delete;
    SolverProver& operator=(const SolverProver&) = delete;

    // The answer for the position after `taps` (board order indices, each free when tapped),
    // with the taps that win from there; unwinnable at once when one of them fills the tray.
    Solver::Result Decide(const std::vector<int>& taps);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Game
