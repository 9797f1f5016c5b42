/*
 * Turns a layout into indexed stones with ids, blockers and covers, held in one vector whose order
 * the links depend on. FromLayout walks the layers from the top down, shuffles each, finds the
 * blockers of its stones, then calls Link and Deal. Redeal reshuffles within layers, renumbers the
 * blockers and runs the same two steps. Links are indices into that vector, so a reorder has to
 * renumber the blockers before Link derives the covers. Layer shuffles draw their bytes before the
 * ids do, and changing that sequence would change the board a seed gives.
 */
#include "board/Solver/SolverBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "board/Level/LevelConfig.h"

namespace Game {

namespace {

// Adding 0.0f turns negative zero into plain zero, so a place prints as "0" and not "-0".
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v + 0.0f));
    return buffer;
}

}  // namespace

// Gaps count, so the result can size an array indexed by id: ids 0 and 2 give 3, and no stones
// give 0.
int SolverBoard::kindCount() const {
    int kinds = 0;
    for (const Stone& s : stones) kinds = std::max(kinds, s.id + 1);
    return kinds;
}

std::optional<SolverBoard> SolverBoard::FromLayout(const LevelConfig& config, int variant, int difficult,
                                                   const LevelDealer::ByteSource& bytes) {
    if (!config.Problems().empty()) return std::nullopt;
    SolverBoard board;
    // Keyed as the game keys its stones: x, board y (layout y negated), layer.
    std::map<std::tuple<float, float, int>, int> map;
    const int layerCount = static_cast<int>(config.layers.size());
    // Going down from the top means the stones that can cover this one are already in the map with
    // their indices.
    for (int i = layerCount - 1; i >= 0; --i) {
        std::vector<LevelConfig::Position> positions = config.layers[static_cast<size_t>(i)].stones;
        LevelDealer::Shuffle(positions, bytes);
        for (LevelConfig::Position p : positions) {
            const float x = p.x, b = -p.y;
            const int self = static_cast<int>(board.stones.size());
            map.emplace(std::make_tuple(x + 0.0f, b + 0.0f, i), self);
            // The links of the game's board: lowest higher layer first, a link once found kept,
            // and the search ends as soon as the stone is known to be covered.
            int tl = -1, tr = -1, bl = -1, br = -1, c = -1, l = -1, r = -1, t = -1, bo = -1;
            for (int k = i + 1; k < layerCount; ++k) {
                auto fill = [&](int& link, float px, float py) {
                    if (link >= 0) return;
                    auto it = map.find(std::make_tuple(px + 0.0f, py + 0.0f, k));
                    if (it != map.end()) link = it->second;
                };
                fill(tr, x + 0.5f, b + 0.5f);
                fill(tl, x - 0.5f, b + 0.5f);
                fill(br, x + 0.5f, b - 0.5f);
                fill(bl, x - 0.5f, b - 0.5f);
                if (tl >= 0 && tr >= 0 && bl >= 0 && br >= 0) break;
                fill(c, x, b);
                if (c >= 0) break;
                fill(l, x - 0.5f, b);
                fill(r, x + 0.5f, b);
                // The two halves may come from different layers: a left found on layer 1 is kept,
                // a right found on layer 2 then ends the search, and both become blockers.
                if (l >= 0 && r >= 0) break;
                fill(t, x, b + 0.5f);
                fill(bo, x, b - 0.5f);
            }
            Stone out;
            out.layer = i;
            out.x = x;
            out.y = p.y + 0.0f;
            out.origin = self;
            for (int link : {tl, tr, bl, br, c, l, r, t, bo})
                if (link >= 0) out.blockers.push_back(link);
            board.stones.push_back(std::move(out));
        }
    }
    board.Link();
    board.Deal(variant, difficult, bytes);
    return board;
}

void SolverBoard::Link() {
    // Starting from empty lists lets this run again after a reorder without stale or doubled
    // entries.
    for (Stone& s : stones) s.covers.clear();
    for (size_t i = 0; i < stones.size(); ++i)
        for (int b : stones[i].blockers) stones[static_cast<size_t>(b)].covers.push_back(static_cast<int>(i));
}

void SolverBoard::Deal(int variant, int difficult, const LevelDealer::ByteSource& bytes) {
    std::vector<int> ids = LevelDealer::Deal(stones.size(), variant, difficult, bytes);
    // Ids go out by position in the vector, so the shuffled order decides which place gets which
    // id.
    for (size_t i = 0; i < stones.size(); ++i) stones[i].id = ids[i];
}

void SolverBoard::Redeal(int variant, int difficult, const LevelDealer::ByteSource& bytes) {
    // The board order is layer by layer, top first: shuffle each run of one layer.
    std::vector<int> order;
    order.reserve(stones.size());
    for (size_t begin = 0; begin < stones.size();) {
        size_t end = begin;
        while (end < stones.size() && stones[end].layer == stones[begin].layer) ++end;
        std::vector<int> run;
        for (size_t i = begin; i < end; ++i) run.push_back(static_cast<int>(i));
        LevelDealer::Shuffle(run, bytes);
        order.insert(order.end(), run.begin(), run.end());
        begin = end;
    }
    std::vector<int> newIndex(stones.size());
    // Inverts the order, which lists old indices by new position: {2, 0, 1} gives newIndex {1, 2,
    // 0}, so a blocker stored as 2 becomes 0.
    for (size_t k = 0; k < order.size(); ++k) newIndex[static_cast<size_t>(order[k])] = static_cast<int>(k);
    std::vector<Stone> next;
    next.reserve(stones.size());
    for (int old : order) {
        Stone s = stones[static_cast<size_t>(old)];
        for (int& b : s.blockers) b = newIndex[static_cast<size_t>(b)];
        next.push_back(std::move(s));
    }
    stones = std::move(next);
    Link();
    Deal(variant, difficult, bytes);
}

std::string SolverBoard::PlaceText(int index) const {
    const Stone& s = stones[static_cast<size_t>(index)];
    return std::to_string(s.layer) + " " + Number(s.x) + " " + Number(s.y);
}

}  // namespace Game
