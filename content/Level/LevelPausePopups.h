#pragma once

namespace Engine {
struct Prefab;
}

namespace Game {

// The popups that take the player away from the board mid-level, in the meta screens' look: the
// pause menu (the settings' music, sound and vibration switches, Resume and Leave level) and
// the question before leaving ("Leave the level?"). Both hold the game's time still while up.
class LevelPausePopups {
public:
    LevelPausePopups() = delete;

    static const Engine::Prefab& Pause();
    static const Engine::Prefab& Leave();
};

}  // namespace Game
