#include "content/Board/GameScene.h"

#include <memory>

#include "content/Level/BoosterIntroTemplate.h"
#include "content/Level/LevelControls.h"
#include "content/Level/LevelEffectsTemplate.h"
#include "content/Level/LevelPopups.h"
#include "content/Level/LevelScreen.h"
#include "content/Meta/MetaScreens.h"
#include "content/Services/ServicesContent.h"
#include "content/Ui/ContentUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Logic/Booster/BoosterIntro.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/LevelConstructor.h"
#include "game/Logic/Level/Result/LevelResult.h"
#include "game/Logic/Tutorial/TutorialStarter.h"

namespace Game {

namespace {

// A soft sky blue: light, yet the ivory stones stand out against it.
constexpr Engine::Color kBackground{0.80f, 0.88f, 0.94f};
// Long enough for the last triple to vanish and the controls to slide away before the popup.
constexpr float kResultDelay = 1.1f;

}  // namespace

void GameScene::Build(Engine::Scene& scene) {
    // First, so that a first run stores the built-in level tuning before any board is built.
    ServicesContent::Build(scene);
    auto cameraObject = ContentUi::MainCamera(6, kBackground);

    // At the origin, unrotated and unscaled: board and world coordinates are the same.
    auto board = Engine::GameObject::New("Board");
    board->AddComponent<Level>();
    board->AddComponent<LevelConstructor>();

    auto flow = Engine::GameObject::New("LevelFlow");
    auto* result = flow->AddComponent<LevelResult>();
    result->delay(kResultDelay);
    result->popupWin(&LevelPopups::Win());
    result->popupLose(&LevelPopups::Lose());
    result->sfxWin(FactoryAudio::Sound("levelWin"));
    result->sfxLose(FactoryAudio::Sound("levelLose"));
    flow->AddComponent<TutorialStarter>()->popup(&LevelPopups::Tutorial());
    flow->AddComponent<BoosterIntro>()->popup(&BoosterIntroTemplate::Popup());

    LevelScreen::Build(scene, *cameraObject, *board);
    LevelControls::Build(scene);
    LevelEffectsTemplate::Build(scene);
    scene.AddRoot(std::move(cameraObject));
    scene.AddRoot(std::move(board));
    scene.AddRoot(std::move(flow));
    MetaScreens::Build(scene);
}

}  // namespace Game
