#include "board/Solver/SolverBot.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "board/Level/BoardRules.h"
#include "board/Solver/SolverPosition.h"

namespace Game {

namespace {

constexpr double kLoss = -1e9;

std::vector<int> FreeStones(const SolverPosition& p) {
    std::vector<int> free;
    for (int i = 0; i < p.board().stoneCount(); ++i)
        if (p.IsFree(i)) free.push_back(i);
    return free;
}

// How good taking `s` looks right now.
double Immediate(const SolverPosition& p, const std::vector<int>& free, int s) {
    if (!p.IsSafe(s)) return kLoss;
    const int id = p.IdOf(s);
    const int inTray = p.InTray(id);
    int sameFree = 0;
    for (int o : free)
        if (o != s && p.IdOf(o) == id) ++sameFree;
    const double uncover = 25.0 * p.Uncovers(s);
    if (inTray == 2) return 1000 + uncover;
    if (inTray == 1) return 400 + (sameFree >= 1 ? 200 : 0) + uncover;
    // A new kind costs a slot, more so as the tray fills; less when its partners are in sight.
    return -100 - 60.0 * p.trayTotal() + (sameFree >= 2 ? 350 : sameFree == 1 ? 120 : 0) + uncover;
}

// The immediate value plus half the best value of the move after it.
double Evaluate(SolverPosition& p, const std::vector<int>& free, int s) {
    const double now = Immediate(p, free, s);
    if (now == kLoss) return kLoss;
    p.Take(s);
    double next = 0;
    if (!p.isWon()) {
        const std::vector<int> after = FreeStones(p);
        next = -800;
        for (int o : after) next = std::max(next, Immediate(p, after, o));
        if (next == kLoss) next = -800;
    } else {
        next = 2000;
    }
    p.Untake(s);
    return now + 0.5 * next;
}

uint32_t Draw(const LevelDealer::ByteSource& bytes) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | bytes();
    return v;
}

// The Shuffle booster: the ids of the stones on the board, dealt anew among them.
void ShuffleBoard(SolverPosition& p, const LevelDealer::ByteSource& bytes) {
    std::vector<int> onBoard, ids;
    for (int i = 0; i < p.board().stoneCount(); ++i)
        if (!p.IsTaken(i)) {
            onBoard.push_back(i);
            ids.push_back(p.IdOf(i));
        }
    for (size_t m = ids.size(); m >= 2; --m) std::swap(ids[Draw(bytes) % m], ids[m - 1]);
    p.SetBoardIds(onBoard, ids);
}

}  // namespace

SolverBot::Options::Options() : traySize(BoardRules::kQueueMaxCount) {}

bool SolverBot::Play(const SolverBoard& board, const Options& options, const LevelDealer::ByteSource& bytes) {
    SolverPosition p(board, options.traySize);
    int undos = options.undo, shuffles = options.shuffle;
    // Collects whose stones still wait in the tray, latest last: what Undo takes back.
    std::vector<int> waiting;
    int banned = -1;
    while (!p.isWon()) {
        std::vector<int> free = FreeStones(p);
        // Shuffle when the tray is nearly full and nothing free matches what waits in it.
        if (shuffles > 0 && p.trayTotal() >= options.traySize - 2 &&
            std::none_of(free.begin(), free.end(), [&](int s) { return p.InTray(p.IdOf(s)) > 0; })) {
            --shuffles;
            ShuffleBoard(p, bytes);
            continue;
        }
        int best = -1;
        double bestValue = kLoss;
        uint32_t bestTie = 0;
        for (int s : free) {
            if (s == banned) continue;
            const double v = Evaluate(p, free, s);
            if (v == kLoss) continue;
            const uint32_t tie = Draw(bytes);
            if (best < 0 || v > bestValue || (v == bestValue && tie > bestTie)) {
                best = s;
                bestValue = v;
                bestTie = tie;
            }
        }
        banned = -1;
        if (best < 0) {
            // No safe move: take the last collect back, else shuffle, else the level is lost.
            if (undos > 0 && !waiting.empty()) {
                --undos;
                banned = waiting.back();
                waiting.pop_back();
                p.ReturnToBoard(banned);
                continue;
            }
            if (shuffles > 0) {
                --shuffles;
                ShuffleBoard(p, bytes);
                continue;
            }
            return false;
        }
        const int id = p.IdOf(best);
        const bool scores = p.InTray(id) == 2;
        p.Take(best);
        if (scores)
            std::erase_if(waiting, [&](int w) { return p.IdOf(w) == id; });
        else
            waiting.push_back(best);
    }
    return true;
}

}  // namespace Game
