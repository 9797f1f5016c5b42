/*
 * Keeps a fixed table of 60 level tunings and builds a new LevelData from the pair at a zero-based
 * level index, wrapping round past either end.
 */
#include "game/Data/LevelDataDefaults.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Game {

namespace {

// {variant, difficult} for levels 1 to 60, chosen with `triotiles-levels analyze`;
// docs/levels/ holds the measured curve.
constexpr std::array<std::pair<int, int>, 60> kLevels = {{
    {7, 0}, {7, 0}, {7, 0}, {11, 20}, {7, 30}, {16, 15}, {16, 20}, {11, 30}, {16, 15}, {11, 10},
    {16, 15}, {16, 60}, {16, 60}, {11, 20}, {13, 45}, {16, 60}, {13, 30}, {11, 30}, {11, 30}, {11, 20},
    {16, 60}, {16, 60}, {11, 45}, {16, 45}, {11, 20}, {13, 6}, {13, 45}, {13, 60}, {16, 60}, {16, 30},
    {16, 6}, {16, 45}, {13, 30}, {16, 6}, {16, 20}, {16, 30}, {11, 45}, {16, 30}, {16, 20}, {16, 10},
    {16, 20}, {16, 15}, {16, 15}, {16, 6}, {16, 60}, {16, 45}, {16, 60}, {16, 15}, {13, 30}, {13, 30},
    {16, 30}, {16, 10}, {16, 20}, {16, 30}, {16, 30}, {16, 10}, {13, 20}, {16, 30}, {16, 30}, {16, 45},
}};

}  // namespace

LevelData LevelDataDefaults::For(int index) {
    const int n = static_cast<int>(kLevels.size());
    // The remainder of a negative index is negative, so adding n and reducing again brings it into
    // 0..n-1: -1 gives 59, while 60 gives 0, the first level's pair. Without this the cast to
    // size_t would index far outside the table.
    const int i = ((index % n) + n) % n;
    return LevelData(kLevels[static_cast<size_t>(i)].first, kLevels[static_cast<size_t>(i)].second);
}

int LevelDataDefaults::count() { return static_cast<int>(kLevels.size()); }

}  // namespace Game
