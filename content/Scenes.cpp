#include "content/Scenes.h"

#include "content/Board/GameScene.h"
#include "content/Demo/DemoScene.h"
#include "content/GameContent.h"
#include "content/Showcase/ShowcaseCollectCoin.h"
#include "content/Showcase/ShowcaseScene.h"
#include "content/Showcase/ShowcaseSceneTransition.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/Logic/Game/GameInit.h"
#include "services/Firebase/QorFirebaseManager.h"

namespace Game {

void RegisterScenes(Engine::Runtime& runtime) {
    GameContent::Register();
    // Remote configuration and analytics start once, right after the first scene load.
    QorFirebaseManager::Register(runtime);
    // The start-up object (settings, frame pacing, ads) comes at the same moment.
    GameInit::RegisterStartup(runtime);
    runtime.RegisterScene(kSceneGame, "Game", [](Engine::Scene& scene) { GameScene::Build(scene); });
    runtime.RegisterScene(kSceneDemo, "Demo", [](Engine::Scene& scene) { DemoScene::Build(scene); });
    runtime.RegisterScene(kSceneShowcase, "Showcase",
                          [](Engine::Scene& scene) { ShowcaseScene::Build(scene); });
    // Named by QorFramework.QorFactory.json (the scene transition) and collect/coin.json (its item).
    ShowcaseSceneTransition::Register();
    ShowcaseCollectCoin::Register();
}

}  // namespace Game
