#include "content/Board/StoneTemplate.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Logic/Stone/Stone.h"
#include "game/Logic/Stone/StoneAnimation.h"

namespace Game {

namespace {

// One sprite of each kind for all the stones of a board. Held weakly, so it never outlives the
// stones (nor the device its texture lives on) and is loaded afresh for the next board if need be.
std::shared_ptr<Engine::Sprite> SharedSprite(std::weak_ptr<Engine::Sprite>& cache, const char* path,
                                             int pixels) {
    if (auto sprite = cache.lock()) return sprite;
    auto sprite =
        Engine::Resources::LoadSprite(path, StoneTemplate::kPixelsPerUnit, {0.5f, 0.5f}, pixels, pixels);
    cache = sprite;
    return sprite;
}

std::shared_ptr<Engine::Sprite> FaceSprite() {
    static std::weak_ptr<Engine::Sprite> s_face;
    return SharedSprite(s_face, "sprites/stone.svg", StoneTemplate::kPixelsPerUnit);
}

std::shared_ptr<Engine::Sprite> ShadowSprite() {
    static std::weak_ptr<Engine::Sprite> s_shadow;
    return SharedSprite(s_shadow, "sprites/stone_shadow.svg", StoneTemplate::kShadowPixels);
}

std::unique_ptr<Engine::GameObject> BuildStone() {
    auto stone = Engine::GameObject::New(StoneTemplate::kName);
    stone->layer(StoneTemplate::kLayer);
    auto* face = stone->AddComponent<Engine::SpriteRenderer>();
    face->sprite(FaceSprite());
    stone->AddComponent<Engine::BoxCollider2D>()->size({1, 1});
    stone->AddComponent<StoneAnimation>();
    auto* logic = stone->AddComponent<Stone>();

    // A soft shadow cast toward the lower right, a hair behind the face: it falls on the layers
    // below (each a whole unit farther away), so the stone on top reads as on top even where the
    // tints are equal. It is not tinted, so blocked stones cast the same shadow.
    auto shadow = Engine::GameObject::New("Shadow");
    shadow->layer(StoneTemplate::kLayer);
    shadow->transform()->localPosition(StoneTemplate::kShadowOffset);
    shadow->AddComponent<Engine::SpriteRenderer>()->sprite(ShadowSprite());
    stone->transform()->AddChild(std::move(shadow));

    // The face sits above the darker bottom edge, so the icon is centred a little high; it is a
    // hair nearer the camera than the face so it always draws over it.
    auto icon = Engine::GameObject::New("Icon");
    icon->layer(StoneTemplate::kLayer);
    icon->transform()->localPosition({0, 0.04f, -0.001f});
    icon->transform()->localScale({StoneTemplate::kIconScale, StoneTemplate::kIconScale, 1});
    auto* iconRenderer = icon->AddComponent<Engine::SpriteRenderer>();
    stone->transform()->AddChild(std::move(icon));

    logic->sprBase(face);
    logic->sprIcon(iconRenderer);
    return stone;
}

}  // namespace

const Engine::Prefab& StoneTemplate::prefab() {
    static const Engine::Prefab s_prefab{kName, BuildStone};
    return s_prefab;
}

}  // namespace Game
