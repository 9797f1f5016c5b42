#pragma once

namespace Engine {
class GameObject;
struct Vector2;
}  // namespace Engine

namespace Game {

class CurrencyBar;

// The coin counter of the home and level screens: a white pill with the coin and the count,
// the landing point of the coin collect effect.
class CoinBar {
public:
    CoinBar() = delete;

    static constexpr float kWidth = 320;
    static constexpr float kHeight = 110;
    // Where the coin collect effect lands (its configuration file in the assets).
    static constexpr const char* kCollectConfig = "collect/coin";

    // Adds the bar to `parent`, anchored at `anchor` and placed at `position` from it.
    static CurrencyBar* Build(Engine::GameObject& parent, Engine::Vector2 anchor, Engine::Vector2 position);
};

}  // namespace Game
