#include "game/Logic/Level/Level.h"

#include <algorithm>
#include <utility>

#include "game/Logic/Stone/Stone.h"

namespace Game {

Level::Level() {
    _receivesUpdates = false;
}

void Level::Construct(Engine::Rect bounds, std::vector<Engine::Ptr<Stone>> stones, bool resumed) {
    _stones = std::move(stones);
    _resumed = resumed;
    float width = std::max(bounds.width, kMinSize);
    float height = std::max(bounds.height, kMinSize);
    _bounds = Engine::Rect(bounds.x + bounds.width / 2 - width / 2, bounds.y + bounds.height / 2 - height / 2,
                           width, height);
}

}  // namespace Game
