#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "engine/math/Rect.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class Stone;

// The board as built: its stones (top layer first, each layer in its dealing order) and the
// rectangle it occupies in board units (y upward), reaching to the origin.
class Level : public QorFramework::MonoCached {
public:
    Level();

    // Stores both.
    void Construct(Engine::Rect bounds, std::vector<Engine::Ptr<Stone>> stones, bool resumed = false);

    Engine::Rect bounds() const { return _bounds; }
    const std::vector<Engine::Ptr<Stone>>& stones() const { return _stones; }
    int stoneCount() const { return static_cast<int>(_stones.size()); }
    // Built again from the board saved in progress (DataBoard) rather than dealt anew; the
    // stones are then in the saved order.
    bool resumed() const { return _resumed; }

private:
    Engine::Rect _bounds;
    std::vector<Engine::Ptr<Stone>> _stones;
    bool _resumed = false;
};

}  // namespace Game
