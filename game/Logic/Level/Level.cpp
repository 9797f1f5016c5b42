/*
 * Takes over the finished stone list by move and holds it with its bounds and resumed flag.
 */
#include "game/Logic/Level/Level.h"

#include <utility>

#include "game/Logic/Stone/Stone.h"

namespace Game {

Level::Level() {
    _receivesUpdates = false;
}

void Level::Construct(Engine::Rect bounds, std::vector<Engine::Ptr<Stone>> stones, bool resumed) {
    _stones = std::move(stones);
    _resumed = resumed;
    _bounds = bounds;
}

}  // namespace Game
