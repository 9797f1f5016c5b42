/*
 * Writes the stored wisdom into the text whenever the component is enabled.
 */
#include "game/Logic/Player/PlayerWisdomText.h"

#include <string>

#include "game/Data/DataPlayer.h"

namespace Game {

void PlayerWisdomText::OnEnable() {
    if (Engine::Text* label = text()) label->text(std::to_string(DataPlayer::wisdom()));
}

}  // namespace Game
