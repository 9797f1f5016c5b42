#include "content/Board/GameScene.h"

#include <memory>

#include "content/Level/DevFlow.h"
#include "content/Level/LevelScreen.h"
#include "content/Ui/ContentUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"

namespace Game {

namespace {

// A soft sky blue: light, yet the ivory stones stand out against it.
constexpr Engine::Color kBackground{0.80f, 0.88f, 0.94f};

}  // namespace

void GameScene::Build(Engine::Scene& scene) {
    auto cameraObject = ContentUi::MainCamera(6, kBackground);

    // At the origin, unrotated and unscaled: board and world coordinates are the same.
    auto board = Engine::GameObject::New("Board");
    board->AddComponent<Level>();
    board->AddComponent<LevelConstructor>();

    // Until the screens exist, the dev flow opens the level and restarts it after each result.
    auto flow = Engine::GameObject::New("DevFlow");
    flow->AddComponent<DevFlow>();

    LevelScreen::Build(scene, *cameraObject, *board);
    scene.AddRoot(std::move(cameraObject));
    scene.AddRoot(std::move(board));
    scene.AddRoot(std::move(flow));
}

}  // namespace Game
