/*
 * Plays moves on a fixed board by updating counters in place, so a search can step forward and
 * back without copying. Take and Untake change the same state in opposite directions: taken bits,
 * hash, blocker counts, tray and board counts. The undo records form a stack, so Untake has to
 * mirror the Takes in reverse.
 */
#include "board/Solver/SolverPosition.h"

#include <algorithm>

namespace Game {

SolverPosition::SolverPosition(const SolverBoard& board, int traySize)
    : _board(&board), _traySize(traySize) {
    const size_t n = board.stones.size();
    const size_t kinds = static_cast<size_t>(std::max(board.kindCount(), 1));
    _ids.resize(n);
    _taken.assign((n + 63) / 64, 0);
    _blockersLeft.resize(n);
    _tray.assign(kinds, 0);
    _onBoard.assign(kinds, 0);
    _zobrist.resize(n);
    uint64_t z = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < n; ++i) {
        const SolverBoard::Stone& s = board.stones[i];
        _ids[i] = s.id;
        _blockersLeft[i] = static_cast<uint8_t>(s.blockers.size());
        ++_onBoard[static_cast<size_t>(s.id)];
        // splitmix64: a fixed, well-spread key per stone.
        z += 0x9E3779B97F4A7C15ull;
        uint64_t v = z;
        v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
        v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
        _zobrist[i] = v ^ (v >> 31);
    }
    _remaining = static_cast<int>(n);
    _undo.reserve(n);
}

int SolverPosition::Uncovers(int stone) const {
    int freed = 0;
    // A count of one means the stone being taken is the last blocker, given that it is still on
    // the board itself.
    for (int c : _board->stones[static_cast<size_t>(stone)].covers)
        if (!IsTaken(c) && _blockersLeft[static_cast<size_t>(c)] == 1) ++freed;
    return freed;
}

bool SolverPosition::Take(int stone) {
    const size_t i = static_cast<size_t>(stone);
    const size_t id = static_cast<size_t>(_ids[i]);
    _undo.push_back({_tray[id], _trayTotal});
    _taken[i >> 6] |= uint64_t{1} << (i & 63);
    _hash ^= _zobrist[i];
    --_remaining;
    --_onBoard[id];
    for (int c : _board->stones[i].covers) --_blockersLeft[static_cast<size_t>(c)];
    // The two already waiting leave and the third was never counted, so a total of 5 drops to 3.
    // Without a triple, a tray of size 7 survives reaching 6 but not 7.
    if (++_tray[id] == 3) {
        _tray[id] = 0;
        _trayTotal -= 2;
        return true;
    }
    return ++_trayTotal < _traySize;
}

void SolverPosition::Untake(int stone) {
    const size_t i = static_cast<size_t>(stone);
    const size_t id = static_cast<size_t>(_ids[i]);
    const Undo u = _undo.back();
    _undo.pop_back();
    _tray[id] = u.tray;
    _trayTotal = u.total;
    _taken[i >> 6] &= ~(uint64_t{1} << (i & 63));
    _hash ^= _zobrist[i];
    ++_remaining;
    ++_onBoard[id];
    for (int c : _board->stones[i].covers) ++_blockersLeft[static_cast<size_t>(c)];
}

// The stone need not be the latest taken, but its kind must still wait in the tray. The old undo
// record stays, so Untake may afterwards reverse only Takes made since.
void SolverPosition::ReturnToBoard(int stone) {
    const size_t i = static_cast<size_t>(stone);
    const size_t id = static_cast<size_t>(_ids[i]);
    --_tray[id];
    --_trayTotal;
    _taken[i >> 6] &= ~(uint64_t{1} << (i & 63));
    _hash ^= _zobrist[i];
    ++_remaining;
    ++_onBoard[id];
    for (int c : _board->stones[i].covers) ++_blockersLeft[static_cast<size_t>(c)];
}

// The ids must be a rearrangement of those the listed stones had, because the board counts per
// kind are not recounted here.
void SolverPosition::SetBoardIds(const std::vector<int>& stonesOnBoard, const std::vector<int>& ids) {
    for (size_t k = 0; k < stonesOnBoard.size(); ++k) _ids[static_cast<size_t>(stonesOnBoard[k])] = ids[k];
}

}  // namespace Game
