#pragma once

#include "game/Data/LevelData.h"

namespace Game {

// The shipped levels' own tuning (icon kinds and triple spread), measured so the levels get
// harder gently, with an easier level after each hard one. A level's record starts from it;
// a stored tuning sheet (the built-in copy holds the same numbers) overrides it. Past the table
// the values repeat, as the layouts do.
class LevelDataDefaults {
public:
    LevelDataDefaults() = delete;

    static LevelData For(int index);
    static int count();
};

}  // namespace Game
