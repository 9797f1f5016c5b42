/*
 * Puts together the overlay canvas with the home screen and the popup root, then the object that
 * starts the game. BuildHome creates the visible parts first and registers each moving part with
 * one shared UIGroup, so that the group can show and hide them together; the Home component gets
 * that group and the play button last. The popups are only referred to by prefab address and are
 * not part of the tree built here. The canvas joins the scene before GameStart does, so the root
 * for popups is already there when the loading popup is wanted.
 */
#include "content/Meta/MetaScreens.h"

#include "content/Level/LevelPopups.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Level/LevelPopups.h"
#include "content/Meta/MetaPopups.h"
#include "content/Ui/CoinBar.h"
#include "content/Ui/GameUi.h"
#include "engine/ui/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/Popup/PopupRootSetter.h"
#include "framework/Runtime/Ultilities/Popup/UIButtonOpenPopup.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemCanvasGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemRectTransform.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Logic/Game/GameStart.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Home/HomeBackKey.h"
#include "game/Logic/Home/HomeLevelText.h"
#include "game/Logic/Player/PlayerWisdomText.h"
#include "game/Logic/TilesetSelection/TilesetSelectionIconCurrent.h"

namespace Game {

using namespace Engine;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
// Repeated in MetaPopups.cpp for the loading popup's backdrop; the two must stay equal for the
// change from loading to home to keep one background.
const Color kScreen{0.80f, 0.88f, 0.94f, 1};

// Adding the component is not enough to make a part move with the screen: it also has to be listed
// in the group's items, which is done here. OutBack overshoots the target slightly before
// settling. The callers pass insert times of 0, 0.1, 0.2 and 0.25 from top to bottom; with 0.7 for
// each, the movements overlap.
QorFramework::UIGroupItemRectTransform* Rise(GameObject& go, QorFramework::UIGroup& group, Vector3 offset,
                                             float insertTime) {
    auto* item = go.AddComponent<QorFramework::UIGroupItemRectTransform>();
    item->position(offset);
    item->duration(0.7f);
    item->insertTime(insertTime);
    item->ease(Ease::OutBack);
    group.items().push_back(item);
    return item;
}

// Creation order matters in places: the backdrop comes before the other children so that they draw
// over it, and the group must exist before the first call of Rise.
void BuildHome(GameObject& canvas) {
    GameObject* home = GameUi::Fill(canvas, "Home")->gameObject();
    home->AddComponent<CanvasGroup>();
    auto* group = home->AddComponent<QorFramework::UIGroup>();
    group->showDuration(0.4f);
    group->hideDuration(0.25f);
    auto* fade = home->AddComponent<QorFramework::UIGroupItemCanvasGroup>();
    fade->duration(0.6f);
    group->items().push_back(fade);

    // Opaque: the emptied level screen waits behind it.
    GameUi::Fill(*home, "Backdrop")->gameObject()->AddComponent<Image>()->color(kScreen);

    // The top bar: coins on the left, wisdom on the right.
    GameObject* top = GameUi::Rect(*home, "TopBar", {0.5f, 1}, {0, -110}, {1080, 140})->gameObject();
    // Positions are centres, so half the width is added to the margin: the coin bar starts 40
    // units from the left end, and the wisdom panel, 300 wide and centred 190 from the right end,
    // stops 40 units short of it.
    CoinBar::Build(*top, {0, 0.5f}, {40 + CoinBar::kWidth / 2, 0});
    Image* wisdom = GameUi::Panel(*top, "Wisdom", {1, 0.5f}, {-40 - 150, 0}, {300, CoinBar::kHeight}, GameUi::kPanel);
    wisdom->raycastTarget(false);
    GameUi::Icon(*wisdom->gameObject(), "Bulb", "bulb", {0, 0.5f}, {58, 0}, 80);
    GameUi::Label(*wisdom->gameObject(), "Score", {0, 0.5f}, {190, 0}, {180, 100}, "0", 52, GameUi::kInk)
        ->gameObject()
        ->AddComponent<PlayerWisdomText>();
    Rise(*top, *group, {0, 160, 0}, 0);

    // The middle: the name over a few stones.
    GameObject* middle = GameUi::Rect(*home, "Title", kCentre, {0, 330}, {1000, 520})->gameObject();
    GameUi::Icon(*middle, "Logo", "app_icon", kCentre, {0, 90}, 330);
    GameUi::Label(*middle, "Name", kCentre, {0, -170}, {1000, 170}, "Trio Tiles", 140, GameUi::kInk);
    Rise(*middle, *group, {0, -80, 0}, 0.1f);

    // Play, with the level it starts.
    Button* play = GameUi::Button(*home, "Play", kCentre, {0, -170}, {620, 240}, "");
    GameUi::WithSfx(play);
    // Fetched while the button's own caption is the only text added to it; the level line below
    // becomes a second Text under the same button. The result is used without a check, so the
    // button must have a Text even though it was made with an empty caption.
    Text* playLabel = play->GetComponentInChildren<Text>();
    Engine::LocalizedText::Set(*playLabel, "Play");
    playLabel->fontSize(88);
    // Moved up to make room for the level line, which is centred 62 below the middle of the
    // 240-unit face.
    playLabel->rectTransform()->anchoredPosition({0, 26});
    GameUi::Label(*play->gameObject(), "Level", kCentre, {0, -62}, {600, 70}, "", 46,
                  Color{1, 1, 1, 0.85f})
        ->gameObject()
        ->AddComponent<HomeLevelText>();
    Rise(*play->gameObject(), *group, {0, -120, 0}, 0.2f);

    // The bottom row: the tile sets (with the chosen set's icons) and the settings.
    // It stands clear of the banner strip at the bottom of the screen, as the level's boosters do.
    GameObject* bottom = GameUi::Rect(*home, "BottomBar", {0.5f, 0}, {0, 300}, {1080, 220})->gameObject();
    // The wide button spans -410 to 190 and the settings button 210 to 410, so the pair is centred
    // in the bar with 20 units between them. Changing one width means moving both.
    Button* tilesets = GameUi::Button(*bottom, "Tilesets", {0.5f, 0.5f}, {-110, 0}, {600, 200}, "Tile sets", false);
    GameUi::WithSfx(tilesets);
    tilesets->gameObject()->AddComponent<QorFramework::UIButtonOpenPopup>()->popup(&MetaPopups::TilesetPopup());
    Text* tilesetsLabel = tilesets->GetComponentInChildren<Text>();
    tilesetsLabel->rectTransform()->anchoredPosition({0, 42});
    std::vector<Ptr<Image>> preview;
    // Four icons centred at -165, -55, 55 and 165, symmetric about the middle of the button. They
    // sit below the caption, which was raised by 42 for them, and do not take presses, so the
    // whole face still works as one button.
    for (int k = 0; k < 4; ++k) {
        auto* icon = GameUi::Rect(*tilesets->gameObject(), "Preview" + std::to_string(k), kCentre,
                                  {-165.0f + 110 * k, -40}, {84, 84})
                         ->gameObject()
                         ->AddComponent<Image>();
        icon->preserveAspect(true);
        icon->raycastTarget(false);
        preview.emplace_back(icon);
    }
    tilesets->gameObject()->AddComponent<TilesetSelectionIconCurrent>()->icons(std::move(preview));
    Button* settings = GameUi::IconButton(*bottom, "Settings", "gear", {0.5f, 0.5f}, {310, 0}, 200);
    GameUi::WithSfx(settings);
    settings->gameObject()->AddComponent<QorFramework::UIButtonOpenPopup>()->popup(&MetaPopups::SettingsPopup());
    Rise(*bottom, *group, {0, -260, 0}, 0.25f);

    // Wired at the end, when the group already lists all its items and the play button exists.
    auto* screen = home->AddComponent<Home>();
    screen->uiGroup(group);
    screen->btnPlay(play);
    home->AddComponent<HomeBackKey>()->quitPopup(&MetaPopups::QuitPopup());
}

}  // namespace

void MetaScreens::Build(Scene& scene) {
    auto canvas = GameObject::New("MetaCanvas", true);
    canvas->AddComponent<Canvas>()->sortingOrder(kSortingOrder);
    canvas->AddComponent<CanvasScaler>()->screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    BuildHome(*canvas);
    // A sibling of Home made after it, so popups opened under it draw above the home screen on the
    // same canvas.
    GameUi::Fill(*canvas, "Popups")->gameObject()->AddComponent<QorFramework::PopupRootSetter>();
    // The scene takes ownership and `canvas` is null afterwards, so everything on it has to be
    // built before this point.
    scene.AddRoot(std::move(canvas));

    auto start = GameObject::New("GameStart");
    auto* gameStart = start->AddComponent<GameStart>();
    gameStart->loadingPopup(&MetaPopups::LoadingPopup());
    gameStart->bgmMain(FactoryAudio::Sound("musicMain"));
    gameStart->rewardPopup(&LevelPopups::Reward());
    scene.AddRoot(std::move(start));
}

}  // namespace Game
