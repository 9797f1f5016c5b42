#pragma once

namespace Game {

// The level events for analytics. Dropped while the services are not initialised.
class LogHelper {
public:
    LogHelper() = delete;

    // Call before the level index moves on after a win: the event names the level just won.
    static void LevelWin();
    static void LevelLose();
};

}  // namespace Game
