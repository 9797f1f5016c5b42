#pragma once

#include <cstdint>
#include <vector>

#include "board/Solver/SolverBoard.h"

namespace Game {

// Play on a SolverBoard as the game plays it without boosters: a free stone goes to the tray,
// three of a kind in the tray are scored at once, and a tray of `traySize` waiting stones with
// no triple is lost. The taken stones decide everything else (the tray holds, of every kind,
// the taken count mod 3), so they are the position's key.
class SolverPosition {
public:
    SolverPosition(const SolverBoard& board, int traySize);

    const SolverBoard& board() const { return *_board; }
    int traySize() const { return _traySize; }

    bool IsFree(int stone) const { return !IsTaken(stone) && _blockersLeft[static_cast<size_t>(stone)] == 0; }
    bool IsTaken(int stone) const { return (_taken[static_cast<size_t>(stone) >> 6] >> (stone & 63)) & 1u; }
    // Taking the free stone keeps the level going: it completes a triple or the tray has room.
    bool IsSafe(int stone) const {
        return InTray(_board->stones[static_cast<size_t>(stone)].id) == 2 || _trayTotal + 1 < _traySize;
    }
    int InTray(int id) const { return _tray[static_cast<size_t>(id)]; }
    int OnBoard(int id) const { return _onBoard[static_cast<size_t>(id)]; }
    int trayTotal() const { return _trayTotal; }
    int remaining() const { return _remaining; }
    bool isWon() const { return _remaining == 0; }
    // How many stones taking this one would free.
    int Uncovers(int stone) const;

    const std::vector<uint64_t>& taken() const { return _taken; }
    uint64_t hash() const { return _hash; }

    // Takes a free stone; false when that loses the level (the move is still made).
    bool Take(int stone);
    // Takes back the latest Take of `stone` (moves are undone in reverse order).
    void Untake(int stone);

    // Puts a stone waiting in the tray back on the board (the Undo booster), at any time.
    void ReturnToBoard(int stone);

    // The ids of the stones still on the board, moved among them (the Shuffle booster).
    void SetBoardIds(const std::vector<int>& stonesOnBoard, const std::vector<int>& ids);
    int IdOf(int stone) const { return _ids[static_cast<size_t>(stone)]; }

private:
    struct Undo {
        int tray, total;
    };

    const SolverBoard* _board;
    int _traySize;
    std::vector<int> _ids;
    std::vector<uint64_t> _taken;
    std::vector<uint8_t> _blockersLeft;
    std::vector<int> _tray, _onBoard;
    std::vector<Undo> _undo;
    std::vector<uint64_t> _zobrist;
    int _trayTotal = 0, _remaining = 0;
    uint64_t _hash = 0;
};

}  // namespace Game
