#include "content/Showcase/ShowcaseUi.h"

#include "content/Ui/ContentUi.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

using namespace Engine;

Image* ShowcaseUi::Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                         Vector2 size, Color color) {
    Image* image = ContentUi::Panel(parent, name, color);
    RectTransform* rect = image->gameObject()->rectTransform();
    rect->anchorMin(anchor);
    rect->anchorMax(anchor);
    rect->anchoredPosition(position);
    rect->sizeDelta(size);
    return image;
}

Image* ShowcaseUi::Icon(GameObject& parent, const std::string& name, const std::string& sprite,
                        Vector2 anchor, Vector2 position, float size) {
    auto* image = ContentUi::Rect(parent, name, anchor, position, {size, size})->gameObject()->AddComponent<Image>();
    const int pixels = static_cast<int>(size);
    image->sprite(Resources::LoadSprite("sprites/ui/" + sprite, 100, {0.5f, 0.5f}, pixels, pixels));
    image->preserveAspect(true);
    image->raycastTarget(false);
    return image;
}

Text* ShowcaseUi::Label(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                        Vector2 size, const std::string& text, int fontSize, Color color) {
    auto* label = ContentUi::Rect(parent, name, anchor, position, size)->gameObject()->AddComponent<Text>();
    label->text(text);
    label->fontSize(fontSize);
    label->color(color);
    label->alignment(TextAnchor::MiddleCenter);
    label->raycastTarget(false);
    return label;
}

Button* ShowcaseUi::Button(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                           Vector2 size, const std::string& text, bool primary) {
    Image* face = Panel(parent, name, anchor, position, size, primary ? kAccent : kAccentSoft);
    auto* button = face->gameObject()->AddComponent<Engine::Button>();
    button->targetGraphic(face);
    Label(*face->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, size, text, 48,
          primary ? Color::white() : kAccent);
    return button;
}

}  // namespace Game
