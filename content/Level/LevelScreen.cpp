/*
 * Wires the level's fixed objects together: a canvas seen by the game's camera, with the board's
 * region and the tray, and the components that pick stones, fit the camera and watch the board.
 * The region serves two purposes, as the area that takes presses and as the rectangle the camera
 * is fitted to. The queue made with the tray is shared by LevelStoneManager and LevelBoardKeeper.
 * The camera and board objects come from the caller and gain components; the three new roots go to
 * the scene at the end.
 */
#include "content/Level/LevelScreen.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Board/StoneTemplate.h"
#include "content/Ui/ContentUi.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Logic/Booster/LevelStoneManager.h"
#include "game/Logic/Camera/CameraFitRectTransform.h"
#include "game/Logic/Camera/CameraManager.h"
#include "game/Logic/Camera/CameraStoneResolution.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Control/Control.h"
#include "game/Logic/Control/ControlPointerDetector.h"
#include "game/Logic/Control/StoneController.h"
#include "game/Logic/Level/LevelAds.h"
#include "game/Logic/Level/LevelBoardKeeper.h"
#include "game/Logic/Level/Result/LevelCompleteChecker.h"
#include "game/Logic/Queue/Queue.h"

namespace Game {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

const Engine::Color kTrayColor{0.91f, 0.95f, 0.99f};
const Engine::Color kSlotColor{0.78f, 0.85f, 0.93f};
// The canvas is drawn before every stone, so stones flying into the tray land over it.
constexpr int kCanvasSortingOrder = -1;

// Fills the parent, inset by the given offsets from its lower-left and upper-right corners.
void Stretch(RectTransform* rect, Vector2 offsetMin, Vector2 offsetMax) {
    // The anchors go first, since the offsets are measured from them. Positive values in offsetMin
    // and negative ones in offsetMax both pull the edges inwards.
    rect->anchorMin({0, 0});
    rect->anchorMax({1, 1});
    rect->offsetMin(offsetMin);
    rect->offsetMax(offsetMax);
}

Engine::Image* AddPanel(GameObject& parent, const std::string& name, Engine::Color color) {
    Engine::Image* image = ContentUi::Panel(parent, name, color);
    // Panels are only decoration here, so they must not catch presses.
    image->raycastTarget(false);
    return image;
}

// The tray: a panel with seven slots, laid out in its own units and scaled onto the canvas.
Queue* BuildTray(GameObject& canvas) {
    RectTransform* tray = ContentUi::Rect(canvas, "Queue");
    tray->anchorMin({0.5f, 0});
    tray->anchorMax({0.5f, 0});
    tray->anchoredPosition({0, LevelScreen::kTrayCentreY});
    // One spacing for each slot plus 8 for the rim; the size and the slots inside are in the
    // tray's own units, and the scale below applies to them together.
    const float width = LevelScreen::kSlotSpacing * LevelScreen::kSlotCount + 8;
    tray->sizeDelta({width, LevelScreen::kSlotSpacing + 10});
    tray->localScale({LevelScreen::kTrayScale, LevelScreen::kTrayScale, 1});

    Engine::Image* background = AddPanel(*tray->gameObject(), "Background", kTrayColor);
    Stretch(background->rectTransform(), {0, 0}, {0, 0});

    std::vector<Engine::Ptr<Engine::Transform>> slots;
    for (int i = 0; i < LevelScreen::kSlotCount; ++i) {
        Engine::Image* slot = AddPanel(*tray->gameObject(), "Slot_" + std::to_string(i), kSlotColor);
        // Square, so the panel needs no slicing.
        slot->type(Engine::Image::Type::Simple);
        RectTransform* rect = slot->rectTransform();
        // Centres the row on the tray: with seven slots, slot 0 sits at -3 spacings, slot 3 at 0
        // and slot 6 at +3. Dividing by 2.0f keeps the half step an even count would need.
        rect->anchoredPosition(
            {(static_cast<float>(i) - (LevelScreen::kSlotCount - 1) / 2.0f) * LevelScreen::kSlotSpacing, 0});
        // Each square is 6 smaller than the spacing, which leaves a gap of 6 between neighbours.
        rect->sizeDelta({LevelScreen::kSlotSpacing - 6, LevelScreen::kSlotSpacing - 6});
        slots.emplace_back(rect);
    }
    auto* queue = tray->gameObject()->AddComponent<Queue>();
    // The slots are handed over from left to right, so an index in the queue's containers matches
    // the place on screen.
    queue->containers(std::move(slots));
    return queue;
}

}  // namespace

void LevelScreen::Build(Engine::Scene& scene, GameObject& cameraObject, GameObject& board) {
    // The camera object must already carry its Camera: the same pointer goes to the canvas, the
    // fitting, the stone resolution and the control.
    auto* camera = cameraObject.GetComponent<Engine::Camera>();

    auto canvasObject = GameObject::New("LevelCanvas", /*ui=*/true);
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->renderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(camera);
    canvas->sortingOrder(kCanvasSortingOrder);
    // The whole reference layout stays on screen; a wider screen gives the board the room.
    canvasObject->AddComponent<Engine::CanvasScaler>()->screenMatchMode(
        Engine::CanvasScaler::ScreenMatchMode::Expand);

    RectTransform* region = ContentUi::Rect(*canvasObject, "BoardRegion");
    // Leaves the side margins and the top and bottom bands free; changing them also changes the
    // rectangle the camera is fitted to.
    Stretch(region, {kSideMargin, kBottomBand}, {-kSideMargin, -kTopBand});

    // Presses anywhere over the board region reach the picking.
    RectTransform* input = ContentUi::Rect(*region->gameObject(), "BoardInput");
    Stretch(input, {0, 0}, {0, 0});
    // Fully transparent, but still an image for presses to hit. Its raycastTarget is left as it
    // is, unlike in AddPanel, because the detector on this object depends on it.
    input->gameObject()->AddComponent<Engine::Image>()->color(Engine::Color{1, 1, 1, 0});
    auto* detector = input->gameObject()->AddComponent<ControlPointerDetector>();

    Queue* queue = BuildTray(*canvasObject);
    // The banner at each level start, and an app-open ad when the game comes back.
    canvasObject->AddComponent<LevelAds>();

    auto* fit = cameraObject.AddComponent<CameraFitRectTransform>();
    fit->camera(camera);
    fit->canvasRect(canvasObject->rectTransform());
    fit->targetRect(region);
    // Puts an upper limit on the unit size, so a small board is not blown up to fill the region.
    fit->maxUnitSize(kStoneSizeMax);
    cameraObject.AddComponent<CameraManager>();
    cameraObject.AddComponent<CameraStoneResolution>()->camera(camera);

    board.AddComponent<LevelStoneManager>()->queue(queue);
    board.AddComponent<LevelCompleteChecker>();
    // Gets the same queue as LevelStoneManager, so both work on one tray.
    board.AddComponent<LevelBoardKeeper>()->queue(queue);

    auto controller = GameObject::New("Control");
    auto* control = controller->AddComponent<Control>();
    control->camera(camera);
    // Links the two halves of the input: the detector lives on the canvas, the Control on an
    // object of its own.
    control->pointerDetector(detector);
    // Picking is limited to the stones' layer, so a stone has to be on StoneTemplate::kLayer to be
    // found.
    controller->AddComponent<StoneController>()->stoneLayerMask(
        Engine::LayerMask::GetMask({StoneTemplate::kLayer}));

    auto commands = GameObject::New("CommandManager");
    commands->AddComponent<CommandManager>();

    // The moves come last because they empty the local pointers, and canvasObject is still used
    // above. The objects themselves stay where they are, so the raw pointers handed out remain
    // good.
    scene.AddRoot(std::move(canvasObject));
    scene.AddRoot(std::move(controller));
    scene.AddRoot(std::move(commands));
}

}  // namespace Game
