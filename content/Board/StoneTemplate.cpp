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

// One face sprite for all the stones of a board. Held weakly, so it never outlives the stones
// (nor the device its texture lives on) and is loaded afresh for the next board if need be.
std::shared_ptr<Engine::Sprite> FaceSprite() {
    static std::weak_ptr<Engine::Sprite> s_face;
    if (auto face = s_face.lock()) return face;
    auto face =
        Engine::Resources::LoadSprite("sprites/stone.svg", StoneTemplate::kPixelsPerUnit, {0.5f, 0.5f},
                                      StoneTemplate::kPixelsPerUnit, StoneTemplate::kPixelsPerUnit);
    s_face = face;
    return face;
}

std::unique_ptr<Engine::GameObject> BuildStone() {
    auto stone = Engine::GameObject::New(StoneTemplate::kName);
    stone->layer(StoneTemplate::kLayer);
    auto* face = stone->AddComponent<Engine::SpriteRenderer>();
    face->sprite(FaceSprite());
    stone->AddComponent<Engine::BoxCollider2D>()->size({1, 1});
    stone->AddComponent<StoneAnimation>();
    auto* logic = stone->AddComponent<Stone>();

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
