/*
 * Writes the label on each enable; index 0 reads "Level 1".
 */
#include "game/Logic/Home/HomeLevelText.h"

#include <string>

#include "game/Data/DataLevel.h"

namespace Game {

void HomeLevelText::OnEnable() {
    if (Engine::Text* label = text()) label->text("Level " + std::to_string(DataLevel::index() + 1));
}

}  // namespace Game
