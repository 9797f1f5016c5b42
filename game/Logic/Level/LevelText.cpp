/*
 * Writes the one-based level number on enable: index 0 reads "Level 1".
 */
#include "game/Logic/Level/LevelText.h"

#include <string>

#include "game/Data/DataLevel.h"

namespace Game {

void LevelText::OnEnable() {
    if (Engine::Text* label = text()) label->text("Level " + std::to_string(DataLevel::index() + 1));
}

}  // namespace Game
