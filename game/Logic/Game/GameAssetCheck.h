#pragma once

#include <string>
#include <vector>

namespace Game {

// Loads every configuration asset of the game before anything reads one, and the files they name
// (each sound's configuration and clip, the level layouts, the tile sets' icons, the
// templates), so that a
// missing or broken file stops the game at start with a message naming it, instead of a failure
// later on.
class GameAssetCheck {
public:
    GameAssetCheck() = delete;

    // Whether the templates the prefab asset names are checked: content registers them, so
    // only a caller that has registered content can ask.
    enum class Templates { Unchecked, Registered };

    // What is wrong, one line per problem, each naming its file; empty when the game can start.
    static std::vector<std::string> Run(Templates templates = Templates::Unchecked);
};

}  // namespace Game
