#pragma once

namespace Game {

// What the game needs from content before its first scene: the layer names and the object
// templates that FactoryPrefab names.
class GameContent {
public:
    GameContent() = delete;

    static void Register();
};

}  // namespace Game
