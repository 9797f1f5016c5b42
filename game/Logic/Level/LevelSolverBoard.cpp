/*
 * Turns the scene's stones into plain solver data in two passes: the first copies each stone's
 * position, layer and id and notes its index, the second rewrites the links between stones as
 * indices. FromLevel only gathers the inputs and hands them to FromStones.
 */
#include "game/Logic/Level/LevelSolverBoard.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Transform.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

SolverBoard LevelSolverBoard::FromLevel(const Level& level) {
    std::vector<const Game::Stone*> stones;
    std::vector<int> layers, ids;
    for (const auto& ptr : level.stones()) {
        const Game::Stone* s = ptr.get();
        if (!s) continue;
        Engine::Transform* layer = const_cast<Game::Stone*>(s)->transformCached()->parent();
        stones.push_back(s);
        // The layer comes from the parent's depth: local z -2 gives layer 2, rounding absorbs
        // float error, and a stone with no parent gets 0.
        layers.push_back(layer ? static_cast<int>(std::lround(-layer->localPosition().z)) : 0);
        ids.push_back(s->id());
    }
    return FromStones(stones, layers, ids);
}

// The layers and ids run parallel to the stones, so both must be at least as long.
SolverBoard LevelSolverBoard::FromStones(const std::vector<const Game::Stone*>& stones, const std::vector<int>& layers,
                                          const std::vector<int>& ids) {
    SolverBoard board;
    std::unordered_map<const Game::Stone*, int> index;
    for (size_t i = 0; i < stones.size(); ++i) {
        const Game::Stone* s = stones[i];
        index.emplace(s, static_cast<int>(i));
        SolverBoard::Stone out;
        Engine::Vector3 p = const_cast<Game::Stone*>(s)->transformCached()->localPosition();
        out.layer = layers[i];
        out.x = p.x + 0.0f;
        // The y axis is flipped, so 1.5 becomes -1.5; adding 0.0f turns a negative zero into plain
        // zero.
        out.y = -p.y + 0.0f;
        out.id = ids[i];
        out.origin = static_cast<int>(i);
        board.stones.push_back(out);
    }
    for (size_t i = 0; i < stones.size(); ++i) {
        const Game::Stone* s = stones[i];
        for (const Engine::Ptr<Game::Stone>* link : {&s->blockTL, &s->blockTR, &s->blockBL, &s->blockBR, &s->blockC,
                                                     &s->blockL, &s->blockR, &s->blockT, &s->blockB}) {
            auto it = index.find(link->get());
            // Empty links and links to stones outside the list are dropped.
            if (link->get() && it != index.end()) board.stones[i].blockers.push_back(it->second);
        }
    }
    board.Link();
    return board;
}

}  // namespace Game
