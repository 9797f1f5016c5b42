#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Runtime/Data/QorDataBlock.h"

namespace Game {

// Where a stone of a board in progress stands.
enum class BoardStonePlace : std::int32_t { Board = 0, Tray = 1, Scored = 2 };

// One stone of a board in progress: its place in the layout (x, layout y, layer), its icon id
// and where it is now.
struct BoardStoneRecord {
    float x = 0;
    float y = 0;
    std::int32_t layer = 0;
    std::int32_t id = 0;
    BoardStonePlace place = BoardStonePlace::Board;

    template <class A>
    void Fields(A& a) {
        a("_x", x);
        a("_y", y);
        a("_layer", layer);
        a("_id", id);
        a("_place", place);
    }
};

// The level in progress, saved after every move so that a game ended by the system comes back
// to the same board: the level and its layout, every stone in the board's order (the deal), the
// tray's order and the collects Undo can take back, oldest first (indexes into the stones).
// Empty (level -1) when no level is in progress.
class DataBoard : public QorFramework::QorDataBlock<DataBoard> {
public:
    static constexpr std::string_view FullName = "Game.DataBoard";

    DataBoard() = default;

    std::int32_t level = -1;
    std::string layout;
    std::vector<BoardStoneRecord> stones;
    std::vector<std::int32_t> tray;
    std::vector<std::int32_t> undo;

    static bool HasBoard() { return instance()->level >= 0; }
    // Forgets the board in memory and on disk (its backup too).
    static void Drop();

    // What is wrong with the stored board for this level and layout (stones at `places`, in
    // any order, as x, layout y and layer); empty when it can be played.
    std::string Problem(int levelIndex, const std::string& layoutPath,
                        const std::vector<BoardStoneRecord>& places) const;

    template <class A>
    void Fields(A& a) {
        a("_level", level);
        a("_layout", layout);
        a("_stones", stones);
        a("_tray", tray);
        a("_undo", undo);
    }
};

}  // namespace Game
