/*
 * Builds the screens' widgets by combining ContentUi's plain children and panels with the game's
 * colours, icons and texts. Each helper attaches its object to the given parent and returns a
 * borrowed pointer to the main component, so a caller can adjust it further. Both kinds of button
 * are a panel with a Button on it and a label or icon as its child.
 */
#include "content/Ui/GameUi.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Logic/UI/UIButtonSfx.h"

namespace Game {

using namespace Engine;

Image* GameUi::Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color) {
    // Three arguments pick ContentUi's overload, which leaves the child unplaced; the lines below
    // then position it around a single anchor point.
    Image* image = Panel(parent, name, color);
    RectTransform* rect = image->gameObject()->rectTransform();
    rect->anchorMin(anchor);
    rect->anchorMax(anchor);
    rect->anchoredPosition(position);
    rect->sizeDelta(size);
    return image;
}

std::shared_ptr<Sprite> GameUi::IconSprite(const std::string& sprite, float size) {
    // The fraction is cut off for the requested pixel size only, while the Image keeps the exact
    // size: an icon of 68.2 units loads at 68 pixels.
    const int pixels = static_cast<int>(size);
    return Resources::LoadSprite("sprites/ui/" + sprite, 100, {0.5f, 0.5f}, pixels, pixels);
}

Image* GameUi::Icon(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                    Vector2 position, float size) {
    auto* image = Rect(parent, name, anchor, position, {size, size})->gameObject()->AddComponent<Image>();
    image->sprite(IconSprite(sprite, size));
    image->preserveAspect(true);
    // Lets a press go through to what lies beneath, such as the face of an IconButton.
    image->raycastTarget(false);
    return image;
}

Text* GameUi::Label(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    const std::string& text, int fontSize, Color color) {
    auto* label = Rect(parent, name, anchor, position, size)->gameObject()->AddComponent<Text>();
    label->text(text);
    label->fontSize(fontSize);
    label->color(color);
    label->alignment(TextAnchor::MiddleCenter);
    // Keeps the text from catching a press meant for the button face it covers.
    label->raycastTarget(false);
    // Every fixed text is English looked up in the current language.
    if (!text.empty()) LocalizedText::Set(*label, text);
    return label;
}

Button* GameUi::Button(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                       const std::string& text, bool primary, int labelSize) {
    Image* face = Panel(parent, name, anchor, position, size, primary ? kAccent : kAccentSoft);
    // The Engine:: prefix is needed, since inside GameUi a bare Button means this function.
    auto* button = face->gameObject()->AddComponent<Engine::Button>();
    button->targetGraphic(face);
    // The label takes the button's full size and its centre, so the text stays centred on the
    // face.
    Label(*face->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, size, text, labelSize,
          primary ? Color::white() : kAccent);
    return button;
}

Button* GameUi::IconButton(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                           Vector2 position, float size) {
    Image* face = Panel(parent, name, anchor, position, {size, size}, kPanel);
    auto* button = face->gameObject()->AddComponent<Engine::Button>();
    button->targetGraphic(face);
    // The icon covers 62% of the face, leaving a margin around it: a button of 110 gets an icon of
    // about 68.
    Icon(*face->gameObject(), "Icon", sprite, {0.5f, 0.5f}, {0, 0}, size * 0.62f);
    return button;
}

Button* GameUi::WithSfx(Engine::Button* button) {
    // Call this once per button, as nothing here looks for a UIButtonSfx already added.
    button->gameObject()->AddComponent<UIButtonSfx>();
    return button;
}

}  // namespace Game
