#pragma once

namespace Engine {
class Runtime;
}

namespace Game {

// Build indexes of the game's scenes.
enum SceneIndex : int { kSceneGame = 0, kSceneDemo = 1, kSceneShowcase = 2 };

// Registers the content the game needs (GameContent) and every scene builder with the runtime.
void RegisterScenes(Engine::Runtime& runtime);

}  // namespace Game
