/*
 * Switches each configured target by the current level number: at index 4, a condition of level 5
 * shows.
 */
#include "game/Logic/Level/LevelGUIShowCondition.h"

#include "game/Data/DataLevel.h"

namespace Game {

void LevelGUIShowCondition::Check() {
    const int level = DataLevel::index() + 1;
    for (const Condition& condition : _conditions)
        if (Engine::GameObject* target = condition.target.get()) target->SetActive(level >= condition.level);
}

}  // namespace Game
