#pragma once

namespace Game {

// The level events for analytics. Dropped while the services are not initialised.
class LogHelper {
public:
    LogHelper() = delete;

    // `levelIndex` is the level's index (0 for the first); the event names it one-based. After a
    // win, pass the level just won, before the index moves on.
    static void LevelWin(int levelIndex);
    static void LevelLose(int levelIndex);
};

}  // namespace Game
