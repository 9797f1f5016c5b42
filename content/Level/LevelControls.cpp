/*
 * Builds the controls canvas in one pass and hands it to the scene. The strips and buttons are
 * created first, because the group's item list, and after it LevelGUI and LevelGUIKeys, are filled
 * with pointers to them. The visible parts hang under the "Controls" object, whose UIGroup holds
 * one fade and two slides, while the logic components sit on the canvas itself, outside the part
 * that fades. The scene takes ownership in the last step.
 */
#include "content/Level/LevelControls.h"

#include <memory>
#include <vector>

#include "content/Level/BoosterButtonTemplate.h"
#include "content/Level/LevelPausePopups.h"
#include "content/Ui/CoinBar.h"
#include "content/Ui/GameUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemCanvasGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemRectTransform.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "game/Logic/Currency/CurrencyBar.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/LevelGUIKeys.h"
#include "game/Logic/Level/LevelGUIShowCondition.h"
#include "game/Logic/Level/LevelStonesText.h"
#include "game/Logic/Level/LevelText.h"

namespace Game {

using namespace Engine;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
// Above the board's sprites and the tray's camera canvas.
constexpr int kSortingOrder = 10;

// Slides a strip in from `offset` while the whole group fades in.
void SlideIn(RectTransform* strip, Vector3 offset, float insertTime) {
    // Insert time and duration add up to 1, so both strips finish together: the top bar runs from
    // 0 to 1 and the boosters from 0.15 to 1, which makes them start a little later.
    auto* item = strip->gameObject()->AddComponent<QorFramework::UIGroupItemRectTransform>();
    item->target(strip);
    item->position(offset);
    item->insertTime(insertTime);
    item->duration(1 - insertTime);
    item->ease(Ease::OutCubic);
}

}  // namespace

void LevelControls::Build(Scene& scene) {
    auto canvasObject = GameObject::New("LevelGUI", /*ui=*/true);
    canvasObject->AddComponent<Canvas>()->sortingOrder(kSortingOrder);
    canvasObject->AddComponent<CanvasScaler>()->screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    GameObject& canvas = *canvasObject;

    GameObject& controls = *GameUi::Fill(canvas, "Controls")->gameObject();
    controls.AddComponent<CanvasGroup>();
    auto* group = controls.AddComponent<QorFramework::UIGroup>();
    group->showDuration(0.35f);
    group->hideDuration(0.25f);
    // This item is given no target, unlike the slides; it sits on the same object as the
    // CanvasGroup added above. Its 0.7 ends before the strips' 1.
    auto* fade = controls.AddComponent<QorFramework::UIGroupItemCanvasGroup>();
    fade->duration(0.7f);

    // The top bar: back and pause, the level's number, the coins.
    RectTransform* top = GameUi::Rect(controls, "TopBar", {0.5f, 1}, {0, kTopBarY}, {1080, 180});
    Button* back = GameUi::IconButton(*top->gameObject(), "Back", "back", {0, 0.5f}, {105, 0}, 130);
    Button* pause =
        GameUi::WithSfx(GameUi::IconButton(*top->gameObject(), "Pause", "pause", {0, 0.5f}, {255, 0}, 130));
    GameUi::Label(*top->gameObject(), "Title", kCentre, {0, 0}, {420, 110}, "", 68, GameUi::kInk)
        ->gameObject()
        ->AddComponent<LevelText>();
    GameUi::Label(*top->gameObject(), "StonesLeft", kCentre, {0, -72}, {420, 50}, "", 36, GameUi::kInk)
        ->gameObject()
        ->AddComponent<LevelStonesText>();
    // Anchored to the strip's right edge and moved in by half its own width plus 30, which leaves
    // a margin of 30 when it is placed by its centre. The object is kept for the show condition
    // below.
    GameObject* coinBar =
        CoinBar::Build(*top->gameObject(), {1, 0.5f}, {-CoinBar::kWidth / 2 - 30, 0})->gameObject();
    SlideIn(top, {0, 260, 0}, 0);

    // The boosters, under the tray.
    RectTransform* bottom = GameUi::Rect(controls, "Boosters", {0.5f, 0}, {0, kBoosterY}, {1080, 200});
    std::vector<Ptr<BoosterButton>> boosters;
    // This order sets the places from left to right, x = -260, 0 and 260, and also the order in
    // which LevelGUIKeys receives the buttons.
    const BoosterType types[] = {BoosterType::Undo, BoosterType::Match, BoosterType::Shuffle};
    for (int i = 0; i < 3; ++i)
        boosters.emplace_back(
            BoosterButtonTemplate::Build(*bottom->gameObject(), types[i], {(i - 1) * kBoosterSpacing, 0}));
    SlideIn(bottom, {0, -360, 0}, 0.15f);
    // SlideIn must have run for both strips by now, as the items are looked up on their objects
    // here.
    group->items() = {fade, top->gameObject()->GetComponent<QorFramework::UIGroupItemRectTransform>(),
                      bottom->gameObject()->GetComponent<QorFramework::UIGroupItemRectTransform>()};

    // A new player meets coins once there is something to spend them on.
    auto* conditions = canvas.AddComponent<LevelGUIShowCondition>();
    conditions->conditions().push_back({coinBar, 2});
    auto* gui = canvas.AddComponent<LevelGUI>();
    gui->uiGroup(group);
    gui->btnBack(back);
    gui->btnPause(pause);
    // The prefabs are function-local statics, so these pointers stay valid after Build returns.
    gui->popupPause(&LevelPausePopups::Pause());
    gui->popupLeave(&LevelPausePopups::Leave());
    auto* keys = canvas.AddComponent<LevelGUIKeys>();
    keys->levelGUI(gui);
    keys->boosterButtons() = boosters;

    scene.AddRoot(std::move(canvasObject));
}

}  // namespace Game
