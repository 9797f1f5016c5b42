#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/Level/LevelDealer.h"

namespace Game {

struct LevelConfig;

// A dealt board as plain data, for searching and for tools: each stone's place (layer, and x
// and y as the layout gives them), its id, the stones that cover it and the stones it covers.
// Stones are kept in the board's order (top layer first, each layer in its dealing order).
class SolverBoard {
public:
    struct Stone {
        int layer = 0;
        float x = 0, y = 0;
        int id = 0;
        // Index in the order the board was first built in; a re-deal reorders the stones.
        int origin = 0;
        std::vector<int> blockers;
        std::vector<int> covers;
    };

    std::vector<Stone> stones;

    int stoneCount() const { return static_cast<int>(stones.size()); }
    // One more than the largest id.
    int kindCount() const;

    // The board the game builds from a layout, apart from the scene: the same layer shuffles,
    // links and deal, drawing from `bytes` as the game draws from its strong source. None for
    // a layout that is not playable.
    static std::optional<SolverBoard> FromLayout(const LevelConfig& config, int variant, int difficult,
                                                 const LevelDealer::ByteSource& bytes);

    // Sets the covers from the blockers.
    void Link();
    // Deals the ids anew in the current order.
    void Deal(int variant, int difficult, const LevelDealer::ByteSource& bytes);
    // A fresh deal on the same places: every layer's dealing order is shuffled again and the
    // ids dealt by the same rule. Stones, links and places stay; the order follows the deal.
    void Redeal(int variant, int difficult, const LevelDealer::ByteSource& bytes);

    // "layer x y" as the layout tool prints places.
    std::string PlaceText(int index) const;
};

}  // namespace Game
