#include "content/Board/GameScene.h"

#include <memory>

#include "content/Board/FirstLook.h"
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
    auto cameraObject = Engine::GameObject::New("Main Camera");
    cameraObject->tag("MainCamera");
    cameraObject->transform()->localPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic(true);
    camera->orthographicSize(6);
    camera->backgroundColor(kBackground);

    // At the origin, unrotated and unscaled: board and world coordinates are the same.
    auto board = Engine::GameObject::New("Board");
    board->AddComponent<Level>();
    board->AddComponent<LevelConstructor>();

    auto look = Engine::GameObject::New("FirstLook");
    look->AddComponent<FirstLook>()->camera(camera);

    scene.AddRoot(std::move(cameraObject));
    scene.AddRoot(std::move(board));
    scene.AddRoot(std::move(look));
}

}  // namespace Game
