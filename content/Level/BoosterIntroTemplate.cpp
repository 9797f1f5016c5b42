/*
 * Builds the popup that presents a new booster, from a PopupBuilder frame with an icon tile, three
 * text lines and an OK button. The same tree serves every booster: it holds all three icons and
 * empty labels, and BoosterIntroPopup on the root receives them to show the booster at hand.
 */
#include "content/Level/BoosterIntroTemplate.h"

#include <array>
#include <memory>

#include "content/Ui/GameUi.h"
#include "content/Ui/PopupBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Logic/Booster/BoosterIntroPopup.h"
#include "game/Logic/Level/LevelGUIKeyButton.h"

namespace Game {

using namespace Engine;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

std::unique_ptr<GameObject> Build() {
    // The level's look; the back key and the backdrop close it as OK does.
    PopupBuilder::Parts parts = PopupBuilder::Build({.name = "PopupBoosterIntro",
                                                     .panelSize = {820, 900},
                                                     .panelColor = GameUi::kPanel,
                                                     .backdrop = Color{0.1f, 0.14f, 0.22f, 0.55f},
                                                     .scaleStart = 0.7f,
                                                     .title = "New booster!",
                                                     .fx = true});
    GameObject& panel = *parts.panel;

    // The icon on a tile like the booster's own button.
    Image* tile = GameUi::Panel(panel, "Tile", kCentre, {0, 175}, {220, 220}, GameUi::kAccentSoft);
    tile->raycastTarget(false);
    std::array<GameObject*, 3> icons{};
    // The same sprites, in the same order, as LookOf uses for Undo, Match and Shuffle. The
    // component receives the icons by position in the array, so reordering them here would change
    // which icon stands at which index.
    const char* sprites[3] = {"undo", "magnet", "shuffle"};
    // All three lie on the same spot in the middle of the tile, and none is hidden here.
    for (int i = 0; i < 3; ++i)
        icons[i] =
            GameUi::Icon(*tile->gameObject(), sprites[i], sprites[i], kCentre, {0, 0}, 150)->gameObject();

    Text* name = GameUi::Label(panel, "Name", kCentre, {0, 20}, {740, 90}, "", 64, GameUi::kInk);
    Text* body = GameUi::Label(panel, "Body", kCentre, {0, -88}, {740, 116}, "", 40, GameUi::kInkSoft);
    Text* stock = GameUi::Label(panel, "Stock", kCentre, {0, -196}, {740, 60}, "", 40, GameUi::kAccent);

    Button* ok = GameUi::Button(panel, "Ok", kCentre, {0, -320}, {420, 140}, "OK");
    ok->gameObject()->AddComponent<LevelGUIKeyButton>();
    GameUi::WithSfx(ok);
    PopupBuilder::CloseOnClick(ok, parts.popup);

    auto* content = parts.root->AddComponent<BoosterIntroPopup>();
    content->icons(icons);
    content->txtName(name);
    content->txtBody(body);
    content->txtStock(stock);
    // Moved explicitly, since root is a member of parts; the pointers handed to the component stay
    // valid because the objects themselves do not move.
    return std::move(parts.root);
}

}  // namespace

const Prefab& BoosterIntroTemplate::Popup() {
    // One prefab for the whole run, made on the first call, so callers may keep its address, as
    // GameScene does.
    static const Prefab prefab{"PopupBoosterIntro", Build};
    return prefab;
}

}  // namespace Game
