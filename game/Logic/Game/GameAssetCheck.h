#pragma once

#include <string>
#include <vector>

namespace Game {

// Loads every configuration asset of the game before anything reads one, and the files they name
// (each sound's configuration and clip, the level layouts, the tile sets' icons), so that a
// missing or broken file stops the game at start with a message naming it, instead of a failure
// later on.
class GameAssetCheck {
public:
    GameAssetCheck() = delete;

    // What is wrong, one line per problem, each naming its file; empty when the game can start.
    static std::vector<std::string> Run();
};

}  // namespace Game
