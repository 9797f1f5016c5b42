/*
 * Sends a level's result to analytics through one helper that looks the service up for each event,
 * so no pointer to it is kept; index 0 is logged as level 1.
 */
#include "services/Log/LogHelper.h"

#include "services/Firebase/IAnalyticsService.h"
#include "services/Firebase/QorFirebaseManager.h"

namespace Game {

namespace {

void LogLevel(const char* name, int levelIndex) {
    IAnalyticsService* analytics = QorFirebaseManager::analytics();
    if (!analytics) return;
    analytics->LogEvent(name, "level", levelIndex + 1);
}

}  // namespace

void LogHelper::LevelWin(int levelIndex) {
    LogLevel("level_win", levelIndex);
}

void LogHelper::LevelLose(int levelIndex) {
    LogLevel("level_lose", levelIndex);
}

}  // namespace Game
