/*
 * Builds one booster tile as two overlapping layers on a shared face, one for the unlocked state
 * and one for the locked. The three badges share the same corner, and nothing here hides a badge
 * or a layer: all of them go to the BoosterButton component, which is added last, once every part
 * it refers to exists. What differs between boosters comes from LookOf; the layout is the same for
 * all.
 */
#include "content/Level/BoosterButtonTemplate.h"

#include <string>

#include "content/Ui/GameUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Logic/Booster/BoosterButton.h"

namespace Game {

using namespace Engine;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kLockedFace{0.85f, 0.87f, 0.9f, 1};

// The strings are literals, so the plain pointers stay valid for the whole run.
struct Look {
    const char* name;
    const char* icon;
    // Its name in Game.FactoryAudio.
    const char* sound;
};

Look LookOf(BoosterType type) {
    switch (type) {
        case BoosterType::Undo:
            return {"BoosterUndo", "undo", "boosterUndo"};
        case BoosterType::Match:
            return {"BoosterMatch", "magnet", "boosterMatch"};
        case BoosterType::Shuffle:
            return {"BoosterShuffle", "shuffle", "boosterShuffle"};
    }
    // Reached only by a value outside the three cases; it still gives a drawable tile, with an
    // empty sound name.
    return {"Booster", "star", ""};
}

// A pill at the tile's top right corner.
GameObject* Badge(GameObject& parent, const std::string& name, Vector2 size, Color color) {
    // Shifts the pill so that it sticks out 24 units past the corner on both sides, whatever its
    // size. For a width of 84 the centre lies at -42 + 24 = -18 from the right edge, so the pill
    // ends at -18 + 42 = 24.
    return GameUi::Panel(parent, name, {1, 1}, {-size.x / 2 + 24, -size.y / 2 + 24}, size, color)
        ->gameObject();
}

}  // namespace

BoosterButton* BoosterButtonTemplate::Build(GameObject& parent, BoosterType type, Vector2 position) {
    const Look look = LookOf(type);
    Image* face = GameUi::Panel(parent, look.name, kCentre, position, {kSize, kSize}, GameUi::kPanel);
    GameObject& tile = *face->gameObject();
    auto* button = tile.AddComponent<Engine::Button>();
    button->targetGraphic(face);

    // Unlocked: the icon and the badges. The badges sit inside, so a locked tile shows none.
    GameObject* unlocked = GameUi::Fill(tile, "Unlocked")->gameObject();
    auto* unlockedGroup = unlocked->AddComponent<Engine::CanvasGroup>();
    GameUi::Icon(*unlocked, "Icon", look.icon, kCentre, {0, -6}, 120);

    GameObject* count = Badge(*unlocked, "Count", {84, 84}, GameUi::kAccent);
    Text* txtCount = GameUi::Label(*count, "Text", kCentre, {0, 2}, {84, 84}, "", 44, Color::white());

    GameObject* price = Badge(*unlocked, "Price", {150, 70}, GameUi::kGold);
    GameUi::Icon(*price, "Coin", "coin", {0, 0.5f}, {32, 0}, 50);
    Text* txtPrice = GameUi::Label(*price, "Text", {0, 0.5f}, {94, 2}, {84, 70}, "", 38, GameUi::kInk);

    GameObject* ads = Badge(*unlocked, "Ads", {96, 76}, GameUi::kGreen);
    GameUi::Icon(*ads, "Icon", "tv", kCentre, {0, 2}, 54);

    // Locked: grey, a padlock and the level it opens at.
    Image* lockedFace = GameUi::Panel(tile, "Locked", kCentre, {0, 0}, {kSize, kSize}, kLockedFace);
    // The locked layer covers the whole tile; without this it would take the presses that belong
    // to the button's face beneath.
    lockedFace->raycastTarget(false);
    GameObject* locked = lockedFace->gameObject();
    GameUi::Icon(*locked, "Lock", "lock", kCentre, {0, 22}, 96);
    Text* txtLocked =
        GameUi::Label(*locked, "Text", kCentre, {0, -62}, {kSize, 56}, "", 40, GameUi::kInkSoft);

    auto* booster = tile.AddComponent<BoosterButton>();
    booster->type(type);
    booster->button(button);
    booster->objCount(count);
    booster->objPrice(price);
    booster->objAds(ads);
    booster->objLocked(locked);
    booster->objUnlocked(unlocked);
    booster->txtCount(txtCount);
    booster->txtPrice(txtPrice);
    booster->txtLocked(txtLocked);
    // The component gets both colours with the face, the open tile's first and the locked one's
    // second.
    booster->face(face, GameUi::kPanel, kLockedFace);
    booster->groupUnlocked(unlockedGroup);
    booster->sfxActive(FactoryAudio::Sound(look.sound));
    return booster;
}

}  // namespace Game
