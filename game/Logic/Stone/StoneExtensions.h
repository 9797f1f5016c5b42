#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Game {

class Stone;

class StoneExtensions {
public:
    StoneExtensions() = delete;

    // True for none, for a destroyed stone, and for a stone that is off the board (collected).
    static bool IsNullOrCollected(const Engine::Ptr<Stone>& stone);

    // The engine's equality of colours and of positions: squared difference below 1e-10.
    static bool SameColor(Engine::Color a, Engine::Color b);
    static bool SamePosition(Engine::Vector3 a, Engine::Vector3 b);
};

}  // namespace Game
