/*
 * Builds the whole showcase scene in code: a camera and one canvas with the cards, the top bar and
 * the popup layer. Each card function creates its objects under the canvas, adds the components
 * that do the work and wires them through their fields, so the cards stay independent of each
 * other. The order of the calls in Build matters, because later siblings are drawn over earlier
 * ones. The canvas is handed to the scene last, when everything is in it.
 */
#include "content/Showcase/ShowcaseScene.h"

#include <memory>
#include <string>

#include "content/Scenes.h"
#include "content/Showcase/ShowcaseCoinCounter.h"
#include "content/Showcase/ShowcaseGroupToggle.h"
#include "content/Showcase/ShowcaseOpenPopupButton.h"
#include "content/Showcase/ShowcasePopups.h"
#include "content/Showcase/ShowcaseSpawner.h"
#include "content/Showcase/ShowcaseUi.h"
#include "content/Ui/ContentUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequence.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepGraphicColor.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepRectTransformAnchorPos.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformRotate.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformScale.h"
#include "framework/Runtime/Ultilities/Popup/PopupRootSetter.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"
#include "framework/Runtime/Ultilities/Scene/UIButtonLoadScene.h"
#include "framework/Runtime/Ultilities/Scene/UIButtonReloadScene.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemCanvasGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemRectTransform.h"

namespace Game {

using namespace Engine;
using namespace QorFramework;

namespace {

// The middle of the top edge: positions from this anchor go down the screen with negative y.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kCardSize{1000, 300};

// A white card with its title at the top left; content goes on the returned object.
GameObject* Card(GameObject& canvas, const std::string& name, float y, const std::string& title) {
    // The callers space their cards 340 apart, from -380 to -1740, so cards 300 high leave gaps of
    // 40. A change to the card height has to keep below that step.
    GameObject* card =
        ShowcaseUi::Panel(canvas, name, kTop, {0, y}, kCardSize, ShowcaseUi::kPanel)->gameObject();
    Text* heading =
        ShowcaseUi::Label(*card, "Title", {0, 1}, {260, -50}, {460, 60}, title, 44, ShowcaseUi::kInk);
    // With a centred pivot the label's box runs from 30 to 490 across the card, so left alignment
    // starts every card's title at the same 30 from the edge.
    heading->alignment(TextAnchor::MiddleLeft);
    return card;
}

void TopBar(GameObject& canvas) {
    GameObject* bar =
        ShowcaseUi::Panel(canvas, "TopBar", kTop, {0, -110}, {1000, 160}, ShowcaseUi::kPanel)->gameObject();
    ShowcaseUi::Label(*bar, "Title", kCentre, {0, 0}, {600, 120}, "Showcase", 72, ShowcaseUi::kInk);
    Image* coin = ShowcaseUi::Icon(*bar, "Coin", "coin", {0, 0.5f}, {90, 0}, 96);
    Text* counter =
        ShowcaseUi::Label(*bar, "CoinCounter", {0, 0.5f}, {230, 0}, {160, 90}, "", 52, ShowcaseUi::kInk);
    counter->alignment(TextAnchor::MiddleLeft);
    // The coins of the first popup's "Claim" fly to the coin icon, in a layer above the cards
    // (an effect flies among the destination's siblings).
    GameObject* layer = ContentUi::Fill(canvas, "CollectLayer")->gameObject();
    // This rect has no size or picture of its own; the place to land is the coin icon, given as
    // the target below. It sits in the separate layer only to decide among which siblings the
    // coins fly.
    auto* destination = ContentUi::Rect(*layer, "CoinDestination", kCentre, {0, 0}, {0, 0})
                            ->gameObject()
                            ->AddComponent<QorCollectDestination>();
    destination->target(coin->transform());
    destination->config(QorCollectConfig::Load("collect/coin"));
    auto* count = bar->AddComponent<ShowcaseCoinCounter>();
    // The destination and the label are set before the starting value, so the counter has its
    // label in place when it gets the 120. The label itself is created empty.
    count->destination = destination;
    count->label = counter;
    count->coins(120);
    ShowcaseUi::Icon(*bar, "Gear", "gear", {1, 0.5f}, {-90, 0}, 90);
}

void PopupCard(GameObject& canvas) {
    GameObject* card = Card(canvas, "PopupCard", -380, "Popups");
    Text* note = ShowcaseUi::Label(*card, "Note", {0, 0}, {260, 100}, {460, 60}, "One opens another", 36,
                                   ShowcaseUi::kInkSoft);
    note->alignment(TextAnchor::MiddleLeft);
    ShowcaseUi::Icon(*card, "Gift", "gift", {0, 0.5f}, {590, 0}, 130);
    Button* open = ShowcaseUi::Button(*card, "Open", {1, 0.5f}, {-170, 0}, {260, 130}, "Open");
    // The button keeps a pointer to the template, which stays valid because First() returns a
    // function static.
    open->gameObject()->AddComponent<ShowcaseOpenPopupButton>()->popup(&ShowcasePopups::First());
}

void GroupCard(GameObject& canvas) {
    GameObject* card = Card(canvas, "GroupCard", -720, "UI group");
    GameObject* row = ContentUi::Rect(*card, "IconRow", {0, 0.5f}, {370, -30}, {540, 160})->gameObject();
    // The CanvasGroup goes on the row itself, so one alpha covers all the tiles below it.
    row->AddComponent<CanvasGroup>();
    auto* group = row->AddComponent<UIGroup>();
    group->showDuration(0.5f);
    group->hideDuration(0.3f);
    auto* fade = row->AddComponent<UIGroupItemCanvasGroup>();
    fade->duration(0.6f);
    // The group's list is filled by hand: first the fade of the whole row, then one entry for each
    // tile. A new tile needs its own entry here to take part.
    group->items().push_back(fade);
    const char* icons[] = {"star", "gift", "trophy"};
    for (int i = 0; i < 3; ++i) {
        // The tiles are centred at 90, 270 and 450. At 150 wide they leave gaps of 30 and reach
        // from 15 to 525, inside the row's 540.
        Image* tile = ShowcaseUi::Panel(*row, std::string("Tile") + icons[i], {0, 0.5f}, {90.0f + i * 180, 0},
                                        {150, 150}, ShowcaseUi::kAccentSoft);
        ShowcaseUi::Icon(*tile->gameObject(), "Icon", icons[i], kCentre, {0, 0}, 100);
        auto* rise = tile->gameObject()->AddComponent<UIGroupItemRectTransform>();
        rise->position({0, -60, 0});
        rise->scale({-0.5f, -0.5f, 0});
        rise->duration(0.6f);
        // Start times of 0, 0.2 and 0.4 stagger the tiles from left to right. The step is shorter
        // than the duration of 0.6, so neighbours overlap in time.
        rise->insertTime(0.2f * i);
        rise->ease(Ease::OutBack);
        group->items().push_back(rise);
    }
    Button* toggle = ShowcaseUi::Button(*card, "Toggle", {1, 0.5f}, {-170, 0}, {260, 130}, "Hide");
    // The switcher and its button belong to the card, not the row, so they stay outside what the
    // group hides.
    auto* switcher = card->AddComponent<ShowcaseGroupToggle>();
    switcher->button = toggle;
    // ShowcaseUi::Button returns just the button, so its text is looked up among the children. It
    // begins as "Hide" to match the toggle's initial shown state.
    switcher->label = toggle->GetComponentInChildren<Text>();
    switcher->group = group;
}

void SequenceCard(GameObject& canvas) {
    GameObject* card = Card(canvas, "SequenceCard", -1060, "Animation sequence");
    Image* star = ShowcaseUi::Icon(*card, "Star", "star", {0, 0}, {500, 80}, 120);
    auto* sequence = star->gameObject()->AddComponent<AnimationSequence>();
    // A loop count of -1 repeats without end, and Yoyo plays every other pass backwards, so the
    // star comes back to where it began instead of jumping there.
    sequence->loopCount(-1);
    sequence->loopType(LoopType::Yoyo);
    sequence->actionOnEnable(AnimationSequence::ActionOnEnable::Restart);
    auto hop = std::make_unique<AnimationSequenceStepRectTransformAnchorPos>();
    hop->value({0, 90, 0});
    // Relative to the star's own place at (500, 80), so the hop ends at (500, 170). Taken as an
    // absolute position, the value would send the star to (0, 90).
    hop->relative(true);
    hop->duration(0.5f);
    hop->ease(Ease::OutQuad);
    // The sequence takes over the step and `hop` is empty afterwards, so a step has to be fully
    // set up before it is pushed. The same holds for the steps below.
    sequence->steps().push_back(std::move(hop));
    auto grow = std::make_unique<AnimationSequenceStepTransformScale>();
    grow->value({1.25f, 1.25f, 1});
    grow->duration(0.5f);
    // Join starts this step together with the hop instead of after it. With all the steps joined
    // and 0.5 long, one pass takes 0.5 and a full up and down takes 1.
    grow->addType(AnimationSequenceStep::AddType::Join);
    sequence->steps().push_back(std::move(grow));
    auto turn = std::make_unique<AnimationSequenceStepTransformRotate>();
    turn->value({0, 0, -30});
    turn->duration(0.5f);
    turn->addType(AnimationSequenceStep::AddType::Join);
    sequence->steps().push_back(std::move(turn));
    auto glow = std::make_unique<AnimationSequenceStepGraphicColor>();
    glow->value({1, 0.85f, 0.55f, 1});
    glow->duration(0.5f);
    glow->addType(AnimationSequenceStep::AddType::Join);
    sequence->steps().push_back(std::move(glow));
}

void SceneCard(GameObject& canvas) {
    GameObject* card = Card(canvas, "SceneCard", -1400, "Scene loader");
    Button* demo = ShowcaseUi::Button(*card, "ToDemo", {0, 0.5f}, {330, -30}, {380, 130}, "Demo scene");
    demo->gameObject()->AddComponent<UIButtonLoadScene>()->sceneIndex(kSceneDemo);
    Button* reload = ShowcaseUi::Button(*card, "Reload", {1, 0.5f}, {-250, -30}, {380, 130}, "Reload", false);
    reload->gameObject()->AddComponent<UIButtonReloadScene>();
}

void PoolCard(GameObject& canvas) {
    GameObject* card = Card(canvas, "PoolCard", -1740, "Object pool");
    Text* counts =
        ShowcaseUi::Label(*card, "Counts", {0, 0}, {260, 60}, {460, 60}, "", 36, ShowcaseUi::kInkSoft);
    counts->alignment(TextAnchor::MiddleLeft);
    // The area spans 70 to 670 across the card and the Spawn button begins at 700, so sparks do
    // not fly over the button.
    RectTransform* area = ContentUi::Rect(*card, "SpawnArea", {0, 0.5f}, {370, -10}, {600, 200});
    Button* spawn = ShowcaseUi::Button(*card, "Spawn", {1, 0.5f}, {-170, 0}, {260, 130}, "Spawn");
    auto* spawner = card->AddComponent<ShowcaseSpawner>();
    spawner->button = spawn;
    spawner->area = area;
    spawner->label = counts;
}

}  // namespace

void ShowcaseScene::Build(Scene& scene) {
    scene.AddRoot(ContentUi::MainCamera(5, ShowcaseUi::kBackground));

    auto canvas = GameObject::New("Showcase", true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight(0.5f);
    PopupCard(*canvas);
    GroupCard(*canvas);
    SequenceCard(*canvas);
    SceneCard(*canvas);
    PoolCard(*canvas);
    // The top bar comes after the cards because it also adds the layer of the flying coins, which
    // has to be drawn over them.
    TopBar(*canvas);
    // Last of the siblings, so popups opened under it cover the cards, the bar and the coin layer.
    ContentUi::Fill(*canvas, "Popups")->gameObject()->AddComponent<PopupRootSetter>();
    // The scene takes ownership and `canvas` is empty from here on, so anything new has to be
    // added above.
    scene.AddRoot(std::move(canvas));
}

}  // namespace Game
