/*
 * Sends the win and lose events with the current level number.
 */
#include "game/Logic/Log/LogHelper.h"

#include "game/Data/DataLevel.h"
#include "game/Logic/Firebase/IAnalyticsService.h"
#include "game/Logic/Firebase/QorFirebaseManager.h"

namespace Game {

namespace {

void LogLevel(const char* name) {
    IAnalyticsService* analytics = QorFirebaseManager::analytics();
    if (!analytics) return;
    // The index counts from zero, so index 4 is reported as level 5.
    analytics->LogEvent(name, "level", DataLevel::index() + 1);
}

}  // namespace

void LogHelper::LevelWin() {
    LogLevel("level_win");
}

void LogHelper::LevelLose() {
    LogLevel("level_lose");
}

}  // namespace Game
