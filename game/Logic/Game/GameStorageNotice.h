#pragma once

#include <string_view>

namespace Game {

// Tells the player, once a run, that progress is not being kept: the storage's failure hook
// shows a notification. A failure with no screen to show it on yet leaves the player untold
// until the next one.
class GameStorageNotice {
public:
    GameStorageNotice() = delete;

    static constexpr std::string_view kMessage = "Progress cannot be saved right now";

    static void Install();
};

}  // namespace Game
