#pragma once

#include <string>

namespace Game {

// Where the house ads' "game:<screen>" links lead: "tilesets" opens the tile set screen, "play"
// starts the level from the home screen (in a level the player is already playing). The ad has
// closed by the time a link is followed.
class AdsLinks {
public:
    AdsLinks() = delete;

    // Answers the house ads' screen links from now on; a second call changes nothing.
    static void Install();
    // Whether the game has a screen of that name.
    static bool Knows(const std::string& screen);
    // Opens the named screen; false (logged) for a name the game has no screen for.
    static bool Open(const std::string& screen);
};

}  // namespace Game
