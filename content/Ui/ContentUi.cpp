/*
 * Assembles the plain objects that scenes and screens start from. The UI helpers build on each
 * other: the short Rect creates and attaches a child, the longer one places it, Fill stretches it,
 * and Panel puts a sliced Image on a child it leaves unplaced. Parents own their children, so the
 * returned UI pointers are borrowed, while the camera is handed over to the caller.
 */
#include "content/Ui/ContentUi.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game {

using namespace Engine;

std::unique_ptr<GameObject> ContentUi::MainCamera(float orthographicSize, Color background) {
    auto go = GameObject::New("Main Camera");
    go->tag("MainCamera");
    go->transform()->localPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic(true);
    camera->orthographicSize(orthographicSize);
    camera->backgroundColor(background);
    return go;
}

RectTransform* ContentUi::Rect(GameObject& parent, const std::string& name) {
    auto child = GameObject::New(name, /*ui=*/true);
    // Fetched before the move below, which leaves `child` empty; the object itself stays at the
    // same address.
    RectTransform* rect = child->rectTransform();
    parent.transform()->AddChild(std::move(child));
    return rect;
}

RectTransform* ContentUi::Rect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                               Vector2 size) {
    RectTransform* rect = Rect(parent, name);
    rect->anchorMin(anchor);
    rect->anchorMax(anchor);
    rect->anchoredPosition(position);
    rect->sizeDelta(size);
    return rect;
}

RectTransform* ContentUi::Fill(GameObject& parent, const std::string& name) {
    RectTransform* rect = Rect(parent, name, {0, 0}, {0, 0}, {0, 0});
    // With the anchors on opposite corners, a sizeDelta of zero means exactly the parent's size.
    rect->anchorMax({1, 1});
    return rect;
}

std::shared_ptr<Sprite> ContentUi::PanelSprite() {
    auto plain = Resources::LoadSprite("sprites/ui/panel", 100, {0.5f, 0.5f}, 96, 96);
    if (!plain) return nullptr;
    // Borders of 32 on the 96 pixel square leave a middle of 32 to stretch.
    return plain->Sliced(Vector4{32, 32, 32, 32}, "panel");
}

Image* ContentUi::Panel(GameObject& parent, const std::string& name, Color color) {
    auto* image = Rect(parent, name)->gameObject()->AddComponent<Image>();
    image->sprite(PanelSprite());
    image->type(Image::Type::Sliced);
    image->color(color);
    return image;
}

}  // namespace Game
