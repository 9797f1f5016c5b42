#include "game/Data/LevelDataDefaults.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Game {

namespace {

// {variant, difficult} for levels 1 to 60 (written by hand from `triotiles-levels analyze`;
// docs/levels/ holds the measured curve).
constexpr std::array<std::pair<int, int>, 60> kLevels = {{
    {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0},
    {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0},
    {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0},
    {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0},
    {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0},
    {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0},
}};

}  // namespace

LevelData LevelDataDefaults::For(int index) {
    const int n = static_cast<int>(kLevels.size());
    const int i = ((index % n) + n) % n;
    return LevelData(kLevels[static_cast<size_t>(i)].first, kLevels[static_cast<size_t>(i)].second);
}

int LevelDataDefaults::count() { return static_cast<int>(kLevels.size()); }

}  // namespace Game
