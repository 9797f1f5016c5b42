#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace Game {

enum class FocusDirection { Up, Down, Left, Right };

// Where a key-driven focus goes next among points on a plane (free stones on the board, buttons on
// a screen; y grows upward). A point counts as ahead when it lies past `from` in the direction;
// of those the one with the least distance along the direction plus twice its distance off the
// line wins. Ties go to the earlier point.
class FocusRule {
public:
    // The index of the next point, or -1 when nothing lies ahead. `skip` (the focused point
    // itself) is never chosen.
    static int Next(const std::vector<Engine::Vector2>& points, Engine::Vector2 from, FocusDirection direction,
                    int skip = -1);
    // Where a focus starts: the point nearest `towards` (the middle of what is shown); -1 if none.
    static int Nearest(const std::vector<Engine::Vector2>& points, Engine::Vector2 towards);
};

}  // namespace Game
