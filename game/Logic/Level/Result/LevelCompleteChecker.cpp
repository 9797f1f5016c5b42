/*
 * Keeps a running count of scored stones and compares it with the size of the level's stone list
 * after each score. A start or a resume sets the count outright, so either must arrive before the
 * scores that belong to it.
 */
#include "game/Logic/Level/Result/LevelCompleteChecker.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelResume.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Event/Stone/EventStoneScore.h"
#include "game/Logic/Level/Level.h"

namespace Game {

using QorFramework::StaticBus;

void LevelCompleteChecker::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &LevelCompleteChecker::StaticBus_LevelStart);
    StaticBus<EventLevelResume>::Subscribe(this, &LevelCompleteChecker::StaticBus_LevelResume);
    StaticBus<EventStoneScore>::Subscribe(this, &LevelCompleteChecker::StaticBus_StoneScore);
    _level = GetComponent<Level>();
    // Without a Level the scores are still counted, but the comparison is skipped.
    if (!_level) QOR_LOG_ERROR_T(LevelCompleteChecker, "no Level on the board object: no level can be won");
}

void LevelCompleteChecker::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &LevelCompleteChecker::StaticBus_LevelStart);
    StaticBus<EventLevelResume>::Unsubscribe(this, &LevelCompleteChecker::StaticBus_LevelResume);
    StaticBus<EventStoneScore>::Unsubscribe(this, &LevelCompleteChecker::StaticBus_StoneScore);
}

void LevelCompleteChecker::StaticBus_LevelStart(const EventLevelStart&) { _stoneScoredCount = 0; }

// The count picks up from the number the event carries: with 6 scored and 9 stones in the list,
// one more post of three reaches 9 and wins.
void LevelCompleteChecker::StaticBus_LevelResume(const EventLevelResume& e) { _stoneScoredCount = e.scored(); }

void LevelCompleteChecker::StaticBus_StoneScore(const EventStoneScore& e) {
    // Scoring is final, so the count only grows; the win is posted inside the last score's post.
    _stoneScoredCount += static_cast<int>(e.stones().size());
    // A score arriving after the total is reached posts the win again; LevelResult ignores a
    // repeat while its level is ended.
    if (_level && _stoneScoredCount >= static_cast<int>(_level->stones().size()))
        StaticBus<EventLevelResult>::Post(EventLevelResult(true));
}

}  // namespace Game
