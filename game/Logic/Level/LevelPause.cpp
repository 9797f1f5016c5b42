/*
 * Counts holds across all instances: the first saves the time scale and sets it to 0, the last
 * puts it back.
 */
#include "game/Logic/Level/LevelPause.h"

#include "engine/core/Time.h"
#include "framework/Runtime/Core/QorStatics.h"

namespace Game {

void LevelPause::OnEnable() {
    QorFramework::QorStatics::Register(&LevelPause::ResetStatics);
    if (_holding) return;
    _holding = true;
    // A second hold skips the save, which would otherwise store the 0 already set.
    if (s_holds++ == 0) {
        s_savedTimeScale = Engine::Time::timeScale();
        Engine::Time::timeScale(0);
    }
}

void LevelPause::OnDisable() {
    if (!_holding) return;
    _holding = false;
    if (--s_holds == 0) Engine::Time::timeScale(s_savedTimeScale);
}

void LevelPause::ResetStatics() {
    s_holds = 0;
    s_savedTimeScale = 1;
}

}  // namespace Game
