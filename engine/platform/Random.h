#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Vector2.h"

namespace Engine {

// The engine's shared uniform source for gameplay: one seedable stream, so a seeded run (the
// --seed option, the test fixture) plays out the same every time. Main thread only. Until
// InitState is called it is seeded from SecureRandom.
class Random {
public:
    using Generator = std::function<uint32_t()>;

    static void InitState(uint32_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform between the two, both included (either order).
    static float Range(float minInclusive, float maxInclusive);
    // A point inside the circle of radius 1 (uniform over its area).
    static Vector2 insideUnitCircle();

    // Replaces the stream with raw 32-bit words from `next` (tests); empty restores the engine's.
    static void SetGenerator(Generator next);

private:
    static uint32_t Next();
};

}  // namespace Engine
