#include "board/Solver/SolverPlayerBot.h"

#include <algorithm>
#include <cmath>

#include "board/Level/BoardRules.h"
#include "board/Solver/SolverPosition.h"

namespace Game {

namespace {

constexpr double kLoss = -1e9;

// The quarters of a stone's face (bit per quarter) that a stone resting on it hides: stones lie
// on the half-unit grid, so a quarter is either hidden whole or not at all.
int Hides(const SolverBoard::Stone& below, const SolverBoard::Stone& above) {
    int quarters = 0;
    for (int q = 0; q < 4; ++q) {
        const float qx = (q & 1) ? 0.25f : -0.25f, qy = (q & 2) ? 0.25f : -0.25f;
        if (std::fabs(qx - (above.x - below.x)) < 0.5f && std::fabs(qy - (above.y - below.y)) < 0.5f)
            quarters |= 1 << q;
    }
    return quarters;
}

uint32_t Draw(const LevelDealer::ByteSource& bytes) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | bytes();
    return v;
}

// What the player knows of one stone it could tap, for judging the tap.
struct Seen {
    bool known;
    int id;
};

class Player {
public:
    Player(const SolverBoard& board, const SolverPlayerBot::Options& options)
        : _board(board), _p(board, options.traySize), _known(board.stones.size()) {
        const size_t kinds = static_cast<size_t>(std::max(board.kindCount(), 1));
        _free.assign(kinds, 0);
        _sight.assign(kinds, 0);
        for (int i = 0; i < board.stoneCount(); ++i) _known[static_cast<size_t>(i)] = SolverPlayerBot::Sees(_p, i);
    }

    SolverPosition& position() { return _p; }

    std::vector<int> FreeStones() const {
        std::vector<int> free;
        for (int i = 0; i < _board.stoneCount(); ++i)
            if (_p.IsFree(i)) free.push_back(i);
        return free;
    }

    // The careful tap, or -1 when every tap it can see loses. Draws one tie-break per candidate.
    int Careful(const std::vector<int>& free, const LevelDealer::ByteSource& bytes) {
        Count();
        int best = -1;
        double bestValue = kLoss;
        uint32_t bestTie = 0;
        for (int s : free) {
            const double v = Evaluate(s);
            if (v == kLoss) continue;
            const uint32_t tie = Draw(bytes);
            if (best < 0 || v > bestValue || (v == bestValue && tie > bestTie)) {
                best = s;
                bestValue = v;
                bestTie = tie;
            }
        }
        return best;
    }

    bool Take(int stone) {
        const bool alive = _p.Take(stone);
        // Only the stones under the one taken can come into sight.
        for (int c : _board.stones[static_cast<size_t>(stone)].covers)
            if (!_known[static_cast<size_t>(c)]) _known[static_cast<size_t>(c)] = SolverPlayerBot::Sees(_p, c);
        return alive;
    }

private:
    // Known kinds among the free stones and among the stones partly in sight.
    void Count() {
        std::fill(_free.begin(), _free.end(), 0);
        std::fill(_sight.begin(), _sight.end(), 0);
        for (int i = 0; i < _board.stoneCount(); ++i) {
            if (_p.IsTaken(i) || !_known[static_cast<size_t>(i)]) continue;
            ++(_p.IsFree(i) ? _free : _sight)[static_cast<size_t>(_p.IdOf(i))];
        }
    }

    // How good a tap looks: `free` and `sight` count the other known stones of its kind.
    double Value(const Seen& seen, int stone, int sameFree, int sight) const {
        const double uncover = 25.0 * _p.Uncovers(stone);
        if (!seen.known) {
            // A kind it has not seen yet: it may well be a new one.
            if (_p.trayTotal() + 1 >= _p.traySize()) return kLoss;
            return -100 - 60.0 * _p.trayTotal() + uncover;
        }
        if (!_p.IsSafe(stone)) return kLoss;
        const int inTray = _p.InTray(seen.id);
        if (inTray == 2) return 1000 + uncover;
        if (inTray == 1) return 400 + (sameFree >= 1 ? 200 : sight >= 1 ? 60 : 0) + uncover;
        // A new kind costs a slot, more so as the tray fills; less when its partners are in sight.
        const int partners = std::min(sameFree, 2);
        return -100 - 60.0 * _p.trayTotal() + (partners == 2 ? 350 : partners == 1 ? 120 : 0) +
               40.0 * std::min(sight, 2 - partners) + uncover;
    }

    // The value of tapping `s` plus half the best value of the tap after it, judged on what is
    // in sight now: a stone the tap frees whose kind was hidden stays unknown.
    double Evaluate(int s) {
        const int id = _p.IdOf(s);
        const double now = Value({true, id}, s, _free[static_cast<size_t>(id)] - 1, _sight[static_cast<size_t>(id)]);
        if (now == kLoss) return kLoss;
        _p.Take(s);
        double next = 2000;
        if (!_p.isWon()) {
            const std::vector<int> after = FreeStones();
            // The counts after the tap: `s` left the free stones, those it freed in sight joined.
            --_free[static_cast<size_t>(id)];
            std::vector<int> moved;
            for (int c : _board.stones[static_cast<size_t>(s)].covers)
                if (_p.IsFree(c) && _known[static_cast<size_t>(c)]) {
                    ++_free[static_cast<size_t>(_p.IdOf(c))];
                    --_sight[static_cast<size_t>(_p.IdOf(c))];
                    moved.push_back(c);
                }
            next = -800;
            for (int o : after) {
                const bool known = _known[static_cast<size_t>(o)];
                const int oid = known ? _p.IdOf(o) : -1;
                const double v = known ? Value({true, oid}, o, _free[static_cast<size_t>(oid)] - 1,
                                               _sight[static_cast<size_t>(oid)])
                                       : Value({false, -1}, o, 0, 0);
                next = std::max(next, v);
            }
            if (next == kLoss) next = -800;
            for (int c : moved) {
                --_free[static_cast<size_t>(_p.IdOf(c))];
                ++_sight[static_cast<size_t>(_p.IdOf(c))];
            }
            ++_free[static_cast<size_t>(id)];
        }
        _p.Untake(s);
        return now + 0.5 * next;
    }

    const SolverBoard& _board;
    SolverPosition _p;
    std::vector<char> _known;
    std::vector<int> _free, _sight;
};

}  // namespace

SolverPlayerBot::Options::Options() : traySize(BoardRules::kQueueMaxCount) {}

bool SolverPlayerBot::Sees(const SolverPosition& position, int stone) {
    if (position.IsTaken(stone)) return false;
    const SolverBoard& board = position.board();
    const SolverBoard::Stone& s = board.stones[static_cast<size_t>(stone)];
    int hidden = 0;
    for (int b : s.blockers)
        if (!position.IsTaken(b)) hidden |= Hides(s, board.stones[static_cast<size_t>(b)]);
    return hidden != 0xF;
}

SolverPlayerBot::Result SolverPlayerBot::Play(const SolverBoard& board, const Options& options,
                                              const LevelDealer::ByteSource& bytes) {
    Result result;
    Player player(board, options);
    // The slip rate in millionths, drawn against one number per tap.
    const uint32_t slipMillionths =
        static_cast<uint32_t>(std::lround(std::clamp(options.slipRate, 0.0, 1.0) * 1'000'000));
    while (!player.position().isWon()) {
        const std::vector<int> free = player.FreeStones();
        if (free.empty()) return result;
        int tap;
        if (Draw(bytes) % 1'000'000 < slipMillionths) {
            tap = free[Draw(bytes) % free.size()];
            ++result.slips;
        } else {
            tap = player.Careful(free, bytes);
            // Every tap in sight fills the tray: the level is lost.
            if (tap < 0) return result;
        }
        result.taps.push_back(tap);
        if (!player.Take(tap)) return result;
    }
    result.won = true;
    return result;
}

}  // namespace Game
