/*
 * Searches depth first for an order of taps that clears a board, changing one SolverPosition in
 * place by taking and untaking stones. Positions whose moves have all failed go into LostSet,
 * which later branches consult before expanding. Running out of budget unwinds the search without
 * recording anything, which keeps an unknown result apart from a proven loss. Solver::Solve uses a
 * new Search for each call, while SolverProver holds one, so its lost positions serve later
 * questions; that works only because Decide puts the position back before it returns.
 */
#include "board/Solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "board/Level/BoardRules.h"
#include "board/Solver/SolverPosition.h"

namespace Game {

namespace {

// Positions proven lost, keyed by their taken-stone bits and compared in full, so a hash
// collision can never turn a winnable position into a lost one.
class LostSet {
public:
    // The slot count starts at a power of two and only doubles, which lets a mask stand in for the
    // modulo. `words` is the length of each key and must match the keys passed later.
    explicit LostSet(size_t words) : _words(words) { _slots.assign(1024, 0); }

    // Probes linearly from the low bits of the hash until the key or an empty slot turns up. The
    // loop needs no other end because Insert keeps at least half of the slots empty.
    bool Contains(const std::vector<uint64_t>& key, uint64_t hash) const {
        const size_t mask = _slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const uint32_t slot = _slots[i];
            if (!slot) return false;
            if (_hashes[slot - 1] == hash && std::memcmp(&_keys[(slot - 1) * _words], key.data(), _words * 8) == 0)
                return true;
        }
    }

    // Grows before the table would pass half full: with 1024 slots, the 513th entry doubles it to
    // 2048. Duplicates are not looked for, since Dfs has already found the position absent.
    void Insert(const std::vector<uint64_t>& key, uint64_t hash) {
        if ((_hashes.size() + 1) * 2 > _slots.size()) Grow();
        _hashes.push_back(hash);
        _keys.insert(_keys.end(), key.begin(), key.end());
        Place(static_cast<uint32_t>(_hashes.size()));
    }

private:
    void Place(uint32_t slot) {
        const size_t mask = _slots.size() - 1;
        size_t i = _hashes[slot - 1] & mask;
        while (_slots[i]) i = (i + 1) & mask;
        _slots[i] = slot;
    }
    // Only the slot numbers are rebuilt, from the stored hashes; the entries keep their numbers
    // and the keys do not move.
    void Grow() {
        _slots.assign(_slots.size() * 2, 0);
        for (uint32_t s = 1; s <= _hashes.size(); ++s) Place(s);
    }

    size_t _words;
    std::vector<uint32_t> _slots;  // 1-based entry numbers, 0 for empty
    std::vector<uint64_t> _hashes;
    // All keys end to end, `_words` words apiece: entry number s starts at (s - 1) * _words.
    std::vector<uint64_t> _keys;
};

// Keeps references to the board and the options, so both must outlive it.
class Search {
public:
    Search(const SolverBoard& board, const Solver::Options& options)
        : _board(board), _options(options), _position(board, options.traySize),
          _lost(_position.taken().size()), _start(std::chrono::steady_clock::now()) {
    }

    // Searches from wherever `_position` stands and resets the counters and the order, but not
    // `_lost`. After a win the winning taps are still made in `_position`; after a loss or an
    // abort Dfs has undone its own.
    Solver::Result Run() {
        Solver::Result result;
        _nodes = 0;
        _aborted = false;
        _order.clear();
        _start = std::chrono::steady_clock::now();
        const bool won = Dfs();
        result.nodes = _nodes;
        result.seconds = Elapsed();
        if (won) {
            result.answer = Solver::Answer::Winnable;
            result.order = _order;
        } else {
            result.answer = _aborted ? Solver::Answer::Unknown : Solver::Answer::Unwinnable;
        }
        return result;
    }

    // The answer after `taps`, keeping what earlier questions proved lost.
    Solver::Result Decide(const std::vector<int>& taps) {
        // `made` also counts the tap that ended the loop, because that stone was taken too and has
        // to be put back with the rest.
        size_t made = 0;
        bool alive = true;
        for (; made < taps.size() && alive; ++made) alive = _position.Take(taps[made]);
        Solver::Result result;
        result.answer = Solver::Answer::Unwinnable;
        if (alive) result = Run();
        // A win leaves its taps made: take them back before the question's own.
        if (result.answer == Solver::Answer::Winnable)
            for (size_t k = _order.size(); k > 0; --k) _position.Untake(_order[k - 1]);
        while (made > 0) _position.Untake(taps[--made]);
        return result;
    }

private:
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

    // A move that loses nothing, or -1.
    int ForcedMove(const std::vector<int>& free) const {
        // With one of a kind in the tray and two left, both free, a tray of 7 may hold 5 stones: 5
        // + 2 - 1 is 6, which still fits. With 6 waiting the first tap would fill it. Taking one
        // stone leaves that sum unchanged, so the next call can force the rest of the triple.
        for (int s : free) {
            const int id = _position.IdOf(s);
            const int inTray = _position.InTray(id), left = _position.OnBoard(id);
            if (left != 3 - inTray) continue;
            if (_position.trayTotal() + left - 1 > _position.traySize() - 1) continue;
            int freeOfId = 0;
            for (int o : free)
                if (_position.IdOf(o) == id) ++freeOfId;
            if (freeOfId == left) return s;
        }
        return -1;
    }

    bool Dfs() {
        if (_position.isWon()) return true;
        ++_nodes;
        if (_options.budgetNodes > 0 && _nodes > _options.budgetNodes) {
            _aborted = true;
            return false;
        }
        // The clock is read only at every 256th node to keep it cheap, so a search can run a
        // little past its seconds.
        if (_options.budgetSeconds > 0 && (_nodes & 255) == 0 && Elapsed() > _options.budgetSeconds) {
            _aborted = true;
            return false;
        }
        if (_lost.Contains(_position.taken(), _position.hash())) return false;

        std::vector<int> free;
        const int n = _board.stoneCount();
        for (int i = 0; i < n; ++i)
            if (_position.IsFree(i)) free.push_back(i);

        std::vector<int> moves;
        const int forced = ForcedMove(free);
        if (forced >= 0) {
            moves.push_back(forced);
        } else {
            // Free stones that cover nothing left are alike within a kind: try one of them.
            std::vector<char> idleSeen(static_cast<size_t>(std::max(_board.kindCount(), 1)), 0);
            struct Scored {
                int stone, key;
            };
            std::vector<Scored> scored;
            for (int s : free) {
                // If no free stone passes, `moves` stays empty and the position is recorded as
                // lost below.
                if (!_position.IsSafe(s)) continue;
                const int id = _position.IdOf(s);
                bool idle = true;
                for (int c : _board.stones[static_cast<size_t>(s)].covers)
                    if (!_position.IsTaken(c)) idle = false;
                if (idle) {
                    if (idleSeen[static_cast<size_t>(id)]) continue;
                    idleSeen[static_cast<size_t>(id)] = 1;
                }
                // Kinds in the tray first (a pair before a single), then stones that free more.
                const int tray = _position.InTray(id);
                // Smaller keys go first: two in the tray and three stones uncovered give -30, one
                // in the tray and none uncovered 1000. The stable sort leaves ties in board order,
                // so runs repeat.
                const int key = (2 - tray) * 1000 - _position.Uncovers(s) * 10;
                scored.push_back({s, key});
            }
            std::stable_sort(scored.begin(), scored.end(),
                             [](const Scored& a, const Scored& b) { return a.key < b.key; });
            for (const Scored& m : scored) moves.push_back(m.stone);
        }

        for (int m : moves) {
            _position.Take(m);
            _order.push_back(m);
            if (Dfs()) return true;
            _order.pop_back();
            _position.Untake(m);
            // This comes after the untake, so an abort leaves the position as it was, and before
            // the insert, so a half-searched position is never stored as lost.
            if (_aborted) return false;
        }
        _lost.Insert(_position.taken(), _position.hash());
        return false;
    }

    const SolverBoard& _board;
    const Solver::Options& _options;
    SolverPosition _position;
    LostSet _lost;
    std::chrono::steady_clock::time_point _start;
    std::vector<int> _order;
    int64_t _nodes = 0;
    bool _aborted = false;
};

}  // namespace

struct SolverProver::Impl {
    // `this->options` names the member and not the parameter. Search keeps a reference to it, so
    // the copy has to be declared before `search` and live as long.
    Impl(const SolverBoard& board, const Solver::Options& options) : options(options), search(board, this->options) {}
    Solver::Options options;
    Search search;
};

SolverProver::SolverProver(const SolverBoard& board, const Solver::Options& options)
    : _impl(std::make_unique<Impl>(board, options)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
SolverProver::~SolverProver() = default;

Solver::Result SolverProver::Decide(const std::vector<int>& taps) { return _impl->search.Decide(taps); }

Solver::Options::Options() : traySize(BoardRules::kQueueMaxCount) {}

// The Search is dropped afterwards, so the taps of a win need not be taken back.
Solver::Result Solver::Solve(const SolverBoard& board, const Options& options) {
    return Search(board, options).Run();
}

std::string_view Solver::Name(Answer answer) {
    switch (answer) {
        case Answer::Winnable: return "winnable";
        case Answer::Unwinnable: return "unwinnable";
        case Answer::Unknown: return "unknown";
    }
    return "unknown";
}

}  // namespace Game
