#include "content/Scenes.h"

#include "content/Demo/DemoScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Game {

void RegisterScenes(Engine::Runtime& runtime) {
    runtime.RegisterScene(kSceneGame, "Game", [](Engine::Scene& scene) { DemoScene::Build(scene); });
    runtime.RegisterScene(kSceneDemo, "Demo", [](Engine::Scene& scene) { DemoScene::Build(scene); });
}

}  // namespace Game
