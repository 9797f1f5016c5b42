#pragma once

namespace Game {

// Ties the services to play, which they cannot see: the ads' notification (the game's
// notification widget) and break popup (its template), and the level-tuning sheet's store (the
// level records). Content calls it at start-up with the templates; tests that play through the
// services call it themselves. The services forget it with the framework's statics.
class GameServices {
public:
    GameServices() = delete;

    static void Install();
};

}  // namespace Game
