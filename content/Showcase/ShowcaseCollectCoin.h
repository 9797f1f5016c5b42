#pragma once

namespace Engine {
struct Prefab;
}

namespace Game {

// The item template of the coin collect effect (assets/collect/coin.json names it "CollectCoin"):
// a coin that flies to the coin counter.
class ShowcaseCollectCoin {
public:
    ShowcaseCollectCoin() = delete;

    static const Engine::Prefab& Template();
    // Makes the template findable by its name.
    static void Register();
};

}  // namespace Game
