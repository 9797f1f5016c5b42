/*
 * Discards the saved board, or checks whether it can be resumed on a given level and layout. The
 * check returns the first mismatch as text, or an empty string when the board fits. It matches
 * stones to layout places first, then the counts, then the tray and undo lists, which hold indices
 * into the stones.
 */
#include "game/Data/DataBoard.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Game {

void DataBoard::Drop() {
    DataBoard* board = instance();
    board->level = -1;
    board->layout.clear();
    board->stones.clear();
    board->tray.clear();
    board->undo.clear();
    QorFramework::QorDataHelper::DeleteInDevice<DataBoard>();
}

std::string DataBoard::Problem(int levelIndex, const std::string& layoutPath,
                               const std::vector<BoardStoneRecord>& places) const {
    // Levels count from 0 but are reported from 1: a stored 4 reads as level 5, and a dropped
    // board's -1 as level 0.
    if (level != levelIndex) return "it is of level " + std::to_string(level + 1);
    if (layout != layoutPath) return "it is of the layout " + layout;
    if (stones.size() != places.size())
        return std::to_string(stones.size()) + " stones where the layout has " + std::to_string(places.size());
    using Key = std::tuple<float, float, int>;
    // Counts places per exact position, so duplicates are matched one for one. With equal totals
    // and each stone using up one place, no place stays unfilled.
    std::map<Key, int> wanted;
    for (const BoardStoneRecord& p : places) ++wanted[Key{p.x, p.y, p.layer}];
    std::map<int, int> kinds;
    size_t inTray = 0, scored = 0;
    for (const BoardStoneRecord& s : stones) {
        auto it = wanted.find(Key{s.x, s.y, s.layer});
        if (it == wanted.end() || it->second == 0)
            return "a stone at " + std::to_string(s.x) + ", " + std::to_string(s.y) + " is not in the layout";
        --it->second;
        if (s.id < 0 || s.id > 4096) return "a stone has the id " + std::to_string(s.id);
        ++kinds[s.id];
        if (s.place == BoardStonePlace::Tray) ++inTray;
        if (s.place == BoardStonePlace::Scored) ++scored;
        if (s.place != BoardStonePlace::Board && s.place != BoardStonePlace::Tray &&
            s.place != BoardStonePlace::Scored)
            return "a stone stands nowhere";
    }
    for (const auto& [id, count] : kinds)
        if (count % 3 != 0) return "the kind " + std::to_string(id) + " is not dealt in triples";
    if (scored % 3 != 0) return "the scored stones are not triples";
    // Equal sizes, together with the loop's refusal of repeats and of stones outside the tray,
    // make the order list each tray stone exactly once.
    if (tray.size() != inTray) return "the tray's order does not list the stones in the tray";
    std::vector<bool> seen(stones.size(), false);
    for (std::int32_t i : tray) {
        if (i < 0 || static_cast<size_t>(i) >= stones.size() || seen[static_cast<size_t>(i)] ||
            stones[static_cast<size_t>(i)].place != BoardStonePlace::Tray)
            return "the tray's order names a stone that is not in the tray";
        seen[static_cast<size_t>(i)] = true;
    }
    std::vector<bool> undone(stones.size(), false);
    // No size is compared here: the history may cover just some of the tray's stones, but none
    // twice.
    for (std::int32_t i : undo) {
        if (i < 0 || static_cast<size_t>(i) >= stones.size() || undone[static_cast<size_t>(i)] ||
            stones[static_cast<size_t>(i)].place != BoardStonePlace::Tray)
            return "the undo history names a stone that is not in the tray";
        undone[static_cast<size_t>(i)] = true;
    }
    return {};
}

}  // namespace Game
