/*
 * Fills the label from the zero-based level index plus one, so index 0 shows as level 1.
 */
#include "game/Logic/Level/LevelText.h"

#include <string>

#include "engine/ui/LocalizedText.h"
#include "game/Data/DataLevel.h"

namespace Game {

void LevelText::OnEnable() {
    if (Engine::Text* label = text()) Engine::LocalizedText::Set(*label, "Level {0}", {std::to_string(DataLevel::index() + 1)});
}

}  // namespace Game
