#pragma once

namespace Engine {
struct Prefab;
}

namespace Game {

// The start-up object's template: an empty object carrying GameInit.
class GameInitTemplate {
public:
    GameInitTemplate() = delete;

    static const Engine::Prefab& prefab();
};

}  // namespace Game
