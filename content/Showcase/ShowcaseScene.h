#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The presentation framework at work, in the game's look: a popup that opens another over itself,
// a UI group that hides and shows, an animation sequence, and scene transitions to the demo scene
// and back into this one.
class ShowcaseScene {
public:
    ShowcaseScene() = delete;

    static void Build(Engine::Scene& scene);
};

}  // namespace Game
