#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The engine's demo: world sprites under an orthographic camera, a camera canvas, and an overlay
// canvas with every kind of image, text, and a button whose clicks turn a lamp from red to green.
class DemoScene {
public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Game
