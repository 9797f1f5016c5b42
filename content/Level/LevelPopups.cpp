/*
 * Builds four popups on one shared frame and offers each as a prefab. A builder first gets the
 * frame, then lays out the panel's contents, and last adds the logic component to the root and
 * gives it pointers to the texts, images and buttons it works with. Texts created empty are those
 * handed to a component. Win() also holds the address of Reward(), which links the two. In the
 * tutorial the creation order matters twice, for what is drawn on top and for the order of the
 * demo's stones.
 */
#include "content/Level/LevelPopups.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Ui/GameUi.h"
#include "content/Ui/PopupBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "game/Factory/FactorySprite.h"
#include "game/Logic/Level/LevelGUIKeyButton.h"
#include "game/Logic/Level/Result/LevelResultLose.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Logic/Level/Result/LevelResultWinAnimation.h"
#include "game/Logic/Level/Result/LevelResultWinReward.h"
#include "game/Logic/Level/Reward/LevelReward.h"
#include "game/Logic/Tutorial/Tutorial.h"

namespace Game {

using namespace Engine;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kBarBack{0.86f, 0.89f, 0.94f, 1};
constexpr Color kSlot{0.78f, 0.85f, 0.93f, 1};

// The level's popups: a white panel on a dimmed backdrop that grows in as the popup opens. A
// locked one ignores the back key and its backdrop; only its own buttons close it.
PopupBuilder::Parts LevelPopup(const std::string& name, Vector2 panelSize, bool locked, bool backdropCloses) {
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so a new option goes in at its declared place.
    return PopupBuilder::Build({.name = name,
                                .panelSize = panelSize,
                                .panelColor = GameUi::kPanel,
                                .backdropCloses = backdropCloses,
                                .locked = locked,
                                .backdrop = Color{0.1f, 0.14f, 0.22f, 0.55f},
                                .scaleStart = 0.7f});
}

// The one large button of a popup, with LevelGUIKeyButton on it. Each popup here makes exactly
// one; what a click does is left to the caller, who either passes the button to a component or
// adds a close handler.
Button* MainButton(GameObject& parent, const std::string& name, Vector2 position, const std::string& label) {
    Button* button = GameUi::Button(parent, name, kCentre, position, {480, 140}, label);
    button->gameObject()->AddComponent<LevelGUIKeyButton>();
    return button;
}

std::unique_ptr<GameObject> BuildWin() {
    PopupBuilder::Parts parts = LevelPopup("PopupWin", {880, 1160}, true, true);
    GameObject& panel = *parts.panel;

    // Every block starts hidden; the celebration pops them in.
    RectTransform* title = GameUi::Rect(panel, "Title", kCentre, {0, 400}, {800, 300});
    // Zero scale hides the block with its children but keeps its place and layout, so the
    // animation only has to scale it up.
    title->localScale({0, 0, 0});
    GameUi::Icon(*title->gameObject(), "Trophy", "trophy", kCentre, {0, 50}, 170);
    Text* txtTitle =
        GameUi::Label(*title->gameObject(), "Text", kCentre, {0, -95}, {800, 90}, "", 64, GameUi::kInk);

    Image* wisdomPanel = GameUi::Panel(panel, "Wisdom", kCentre, {0, 120}, {700, 180}, GameUi::kPanelSoft);
    wisdomPanel->gameObject()->transform()->localScale({0, 0, 0});
    GameObject& wisdom = *wisdomPanel->gameObject();
    GameUi::Icon(wisdom, "Bulb", "bulb", {0, 0.5f}, {90, 0}, 110);
    Text* wisdomLabel =
        GameUi::Label(wisdom, "Label", {0, 0.5f}, {320, 0}, {300, 80}, "Wisdom", 52, GameUi::kInkSoft);
    // Left-aligned in a 300 wide box centred at 320, so the word starts at 170, just right of the
    // bulb, whose 110 wide icon around 90 ends at 145.
    wisdomLabel->alignment(TextAnchor::MiddleLeft);
    Text* txtWisdom = GameUi::Label(wisdom, "Value", {1, 0.5f}, {-140, 0}, {220, 100}, "", 72, GameUi::kInk);

    Image* rewardPanel = GameUi::Panel(panel, "Reward", kCentre, {0, -130}, {700, 220}, GameUi::kPanelSoft);
    rewardPanel->gameObject()->transform()->localScale({0, 0, 0});
    GameObject& reward = *rewardPanel->gameObject();
    reward.AddComponent<LevelReward>();
    GameUi::Icon(reward, "Gift", "gift", {0, 0.5f}, {90, 10}, 110);
    Text* rewardLabel =
        GameUi::Label(reward, "Label", {0, 0.5f}, {340, 45}, {340, 70}, "Next reward", 44, GameUi::kInkSoft);
    rewardLabel->alignment(TextAnchor::MiddleLeft);
    Text* txtProgress =
        GameUi::Label(reward, "Progress", {1, 0.5f}, {-90, 45}, {160, 70}, "", 48, GameUi::kInk);
    // The back and the bar share one rectangle. The back is created first, so it shows only where
    // the bar above it is not filled.
    GameUi::Panel(reward, "BarBack", {0, 0.5f}, {405, -45}, {470, 56}, kBarBack)->raycastTarget(false);
    Image* bar = GameUi::Panel(reward, "Bar", {0, 0.5f}, {405, -45}, {470, 56}, GameUi::kGold);
    // A filled image shows just a share of itself, so progress changes fillAmount and never the
    // width. It starts at 0, an empty bar.
    bar->type(Image::Type::Filled);
    bar->fillMethod(Image::FillMethod::Horizontal);
    bar->fillOrigin(0);
    bar->fillAmount(0);
    // The image must stretch over the whole 470 x 56, or the bar would no longer cover its back.
    bar->preserveAspect(false);
    bar->raycastTarget(false);

    Button* next = MainButton(panel, "Continue", {0, -440}, "Next");

    // Two components share the root: LevelResultWin gets the button and the title's text,
    // LevelResultWinAnimation the blocks to move and the numbers to show. The button goes to both,
    // here as a Button and below as a transform.
    auto* win = parts.root->AddComponent<LevelResultWin>();
    win->btnContinue(next);
    win->txtTitle(txtTitle);
    auto* animation = parts.root->AddComponent<LevelResultWinAnimation>();
    animation->title(title);
    animation->wisdom(wisdom.transform());
    animation->reward(reward.transform());
    animation->continueButton(next->transform());
    animation->txtWisdom(txtWisdom);
    animation->txtRewardProgress(txtProgress);
    animation->imgRewardProgress(bar);
    // Only the prefab's address is taken here, so preparing the win popup does not build the
    // reward popup.
    animation->rewardPopup(&LevelPopups::Reward());
    return std::move(parts.root);
}

std::unique_ptr<GameObject> BuildLose() {
    PopupBuilder::Parts parts = LevelPopup("PopupLose", {820, 760}, true, true);
    GameObject& panel = *parts.panel;
    GameUi::Icon(panel, "Icon", "lock", kCentre, {0, 220}, 150);
    GameUi::Label(panel, "Title", kCentre, {0, 70}, {760, 100}, "Tray full!", 76, GameUi::kInk);
    GameUi::Label(panel, "Body", kCentre, {0, -30}, {760, 70}, "Seven stones with no three alike", 40,
                  GameUi::kInkSoft);
    Button* replay = MainButton(panel, "Replay", {0, -230}, "Try again");
    // No close handler is added to the button here; LevelResultLose receives it and decides what a
    // click does.
    parts.root->AddComponent<LevelResultLose>()->btnReplay(replay);
    return std::move(parts.root);
}

std::unique_ptr<GameObject> BuildReward() {
    // Locked: Claim is its only way out, so the reward cannot be closed away unpaid.
    PopupBuilder::Parts parts = LevelPopup("PopupReward", {760, 820}, true, false);
    GameObject& panel = *parts.panel;
    GameUi::Icon(panel, "Gift", "gift", kCentre, {0, 240}, 180);
    GameUi::Label(panel, "Title", kCentre, {0, 85}, {700, 90}, "Stage reward", 64, GameUi::kInk);
    GameUi::Icon(panel, "Coin", "coin", kCentre, {-120, -40}, 110);
    Text* count = GameUi::Label(panel, "Count", kCentre, {85, -40}, {260, 110}, "", 80, GameUi::kInk);
    // Left-aligned so the number begins beside the coin however many digits it has: its box spans
    // -45 to 215, and the coin ends at -65.
    count->alignment(TextAnchor::MiddleLeft);
    Button* claim = MainButton(panel, "Claim", {0, -260}, "Claim");
    auto* reward = parts.root->AddComponent<LevelResultWinReward>();
    // Both the amount's text, still empty, and the claim button are left to LevelResultWinReward;
    // closing is not wired here either.
    reward->txtRewardCount(count);
    reward->btnClaim(claim);
    return std::move(parts.root);
}

// A stone for the demo only: a face with its picture as a child, raised by 8. The face is
// returned, so moving or scaling it takes the picture along.
Image* DemoStone(GameObject& parent, const std::string& name, Vector2 position, const std::string& icon) {
    const float size = 130;
    Image* face =
        GameUi::Rect(parent, name, kCentre, position, {size, size})->gameObject()->AddComponent<Image>();
    // The last two numbers repeat the rect's size, as 86 does for the picture below; a change of
    // size has to be made in both places.
    face->sprite(Resources::LoadSprite("sprites/stone.svg", 100, kCentre, 130, 130));
    face->raycastTarget(false);
    Image* art = GameUi::Rect(*face->gameObject(), "Icon", kCentre, {0, 8}, {86, 86})
                     ->gameObject()
                     ->AddComponent<Image>();
    art->sprite(Resources::LoadSprite(icon, 100, kCentre, 86, 86));
    art->preserveAspect(true);
    art->raycastTarget(false);
    return face;
}

std::unique_ptr<GameObject> BuildTutorial() {
    PopupBuilder::Parts parts = LevelPopup("PopupTutorial", {900, 1180}, false, false);
    GameObject& panel = *parts.panel;
    GameUi::Label(panel, "Title", kCentre, {0, 480}, {820, 90}, "How to play", 68, GameUi::kInk);
    GameUi::Label(panel, "Body", kCentre, {0, 395}, {820, 60}, "Tap free stones to send them to the tray.",
                  38, GameUi::kInkSoft);
    GameUi::Label(panel, "Body2", kCentre, {0, 345}, {820, 60}, "Three alike in the tray are cleared!", 38,
                  GameUi::kInkSoft);

    // The tray first, so the stones draw over it.
    Image* tray = GameUi::Panel(panel, "Tray", kCentre, {0, -240}, {520, 180}, GameUi::kPanelSoft);
    tray->raycastTarget(false);
    std::vector<Ptr<Transform>> slots;
    for (int i = 0; i < 3; ++i) {
        // The places are x = -160, 0 and 160. At 140 wide they leave gaps of 20, and the outer
        // edges at 230 stay inside the tray's half width of 260.
        Image* slot = GameUi::Panel(*tray->gameObject(), "Slot_" + std::to_string(i), kCentre,
                                    {(i - 1) * 160.0f, 0}, {140, 140}, kSlot);
        slot->raycastTarget(false);
        slots.emplace_back(slot->transform());
    }

    // Two kinds, mixed on a 3 x 2 board and tapped so that each triple completes in turn.
    std::string icons[2] = {"sprites/tilesets/fruit/00_apple", "sprites/tilesets/fruit/02_banana"};
    // The pictures come from the first tileset when there is one with at least three icons;
    // otherwise both defaults stay. The two are replaced together, so the stones never mix a
    // default with a tileset's picture.
    if (!FactorySprite::stoneTilesets().empty()) {
        const std::vector<std::string>& paths = FactorySprite::stoneTilesets().front().iconPaths();
        if (paths.size() >= 3) icons[0] = paths[0], icons[1] = paths[2];
    }
    GameObject* board = GameUi::Rect(panel, "Board", kCentre, {0, 60}, {600, 340})->gameObject();
    struct Spot {
        int kind;
        Vector2 at;
    };
    // The order counts: entries 0 to 2 are the first kind and 3 to 5 the second, and the tiles
    // keep it. On the board the kinds alternate like a chequerboard, while taken in order they
    // give one full triple and then the other. Swapping entries of different kinds would break the
    // triples.
    const Spot spots[6] = {{0, {-170, 85}}, {0, {170, 85}},   {0, {0, -85}},
                           {1, {0, 85}},    {1, {-170, -85}}, {1, {170, -85}}};
    std::vector<Ptr<Transform>> tiles;
    for (int i = 0; i < 6; ++i)
        tiles.emplace_back(
            DemoStone(*board, "Stone_" + std::to_string(i), spots[i].at, icons[spots[i].kind])->transform());

    // An object of zero size, so its position is a single point. It is created after the board and
    // the tray, which puts it above both.
    RectTransform* hand = GameUi::Rect(panel, "Hand", kCentre, {260, -20}, {0, 0});
    // The fingertip is the hand's point: the art hangs below and to the right of it.
    GameUi::Icon(*hand->gameObject(), "Art", "hand", kCentre, {20, -60}, 130);

    Button* close = MainButton(panel, "Close", {0, -470}, "Got it");
    // The tutorial's button has nothing to report, so it simply closes the popup.
    PopupBuilder::CloseOnClick(close, parts.popup);

    auto* tutorial = parts.root->AddComponent<Game::Tutorial>();
    tutorial->hand(hand);
    // Tiles and slots are passed as transforms in the order built above: six stones for three
    // slots, so the slots serve both triples.
    tutorial->tiles() = tiles;
    tutorial->queue() = slots;
    tutorial->handMoveDuration(0.45f);
    tutorial->handMoveEase(Ease::InOutSine);
    tutorial->handClickDelay(0.25f);
    tutorial->handMoveDelay(0.35f);
    // A stone of 130 shrinks to about 110 and so fits into a slot of 140 with a rim around it.
    tutorial->stoneScaleInQueue(0.85f);
    return std::move(parts.root);
}

}  // namespace

const Prefab& LevelPopups::Win() {
    // Made on the first call and the same object from then on, so callers may keep its address, as
    // BuildWin does with Reward(). The popup itself comes from the build function.
    static const Prefab prefab{"PopupWin", BuildWin};
    return prefab;
}

const Prefab& LevelPopups::Lose() {
    static const Prefab prefab{"PopupLose", BuildLose};
    return prefab;
}

const Prefab& LevelPopups::Reward() {
    static const Prefab prefab{"PopupReward", BuildReward};
    return prefab;
}

const Prefab& LevelPopups::Tutorial() {
    static const Prefab prefab{"PopupTutorial", BuildTutorial};
    return prefab;
}

}  // namespace Game
