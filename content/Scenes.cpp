#include "content/Scenes.h"

#include "content/Board/GameScene.h"
#include "content/Demo/DemoScene.h"
#include "content/GameContent.h"
#include "content/Showcase/ShowcaseScene.h"
#include "content/Showcase/ShowcaseSceneTransition.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Game {

void RegisterScenes(Engine::Runtime& runtime) {
    GameContent::Register();
    runtime.RegisterScene(kSceneGame, "Game", [](Engine::Scene& scene) { GameScene::Build(scene); });
    runtime.RegisterScene(kSceneDemo, "Demo", [](Engine::Scene& scene) { DemoScene::Build(scene); });
    runtime.RegisterScene(kSceneShowcase, "Showcase",
                          [](Engine::Scene& scene) { ShowcaseScene::Build(scene); });
    // QorFramework.QorFactory.json names it as the template of scene transitions.
    ShowcaseSceneTransition::Register();
}

}  // namespace Game
