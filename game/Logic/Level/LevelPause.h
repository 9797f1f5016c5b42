#pragma once

#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// Holds the game's time still while it is live, on the pause menu and the question before
// leaving: every flight, delay and slide of the level runs on game time, so the board stands
// exactly as it was until play resumes (the popups themselves run on unscaled time). Holds
// overlap (the question opened over the pause menu); the time scale the first one found comes
// back when the last one goes, in whatever order they close.
class LevelPause : public QorFramework::MonoCached {
public:
    LevelPause() { _receivesUpdates = false; }

    static bool isPaused() { return s_holds > 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void ResetStatics();

    bool _holding = false;

    static inline int s_holds = 0;
    static inline float s_savedTimeScale = 1;
};

}  // namespace Game
