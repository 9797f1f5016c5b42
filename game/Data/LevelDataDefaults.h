#pragma once

#include "game/Data/LevelData.h"

namespace Game {

// The shipped levels' own tuning (icon kinds and triple spread), measured so the levels get
// harder gently, with an easier level after each hard one. A level's record starts from it;
// a stored tuning sheet (the built-in copy holds the same numbers) overrides it. The table is
// generated from the layouts, one entry per layout of FactoryLevel in play order (the tests hold
// it to them), so a level past the list takes the tuning of the layout it plays there: the list
// repeats, and the tuning with it.
class LevelDataDefaults {
public:
    LevelDataDefaults() = delete;

    static LevelData For(int index);
    static int count();
};

}  // namespace Game
