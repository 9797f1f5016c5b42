#pragma once

#include <memory>
#include <string>

#include "content/Ui/ContentUi.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine

namespace Game {

// The building blocks of the game's screens, in its look: soft light background, white rounded
// panels, one accent colour for actions, gold for coins, ink-coloured text in the game's font.
// Sizes are canvas units of the 1080 x 1920 reference. Plain children and the panel sprite come
// from ContentUi.
class GameUi : public ContentUi {
public:
    GameUi() = delete;

    static constexpr Engine::Color kAccent{0.26f, 0.52f, 0.96f, 1};
    static constexpr Engine::Color kAccentSoft{0.86f, 0.91f, 0.99f, 1};
    static constexpr Engine::Color kGold{0.98f, 0.76f, 0.18f, 1};
    static constexpr Engine::Color kGreen{0.30f, 0.73f, 0.42f, 1};
    static constexpr Engine::Color kInk{0.2f, 0.25f, 0.35f, 1};
    static constexpr Engine::Color kInkSoft{0.45f, 0.5f, 0.6f, 1};
    static constexpr Engine::Color kPanel{1, 1, 1, 1};
    static constexpr Engine::Color kPanelSoft{0.95f, 0.96f, 0.99f, 1};
    // The label of a button on a dense screen (the ads, the showcase's cards).
    static constexpr int kButtonLabelSmall = 48;

    using ContentUi::Panel;
    // A rounded panel that keeps its corners at any size.
    static Engine::Image* Panel(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                                Engine::Vector2 position, Engine::Vector2 size, Engine::Color color);
    // One of the game's icons (sprites/ui/NAME), drawn at its proportions.
    static Engine::Image* Icon(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                               Engine::Vector2 anchor, Engine::Vector2 position, float size);
    static std::shared_ptr<Engine::Sprite> IconSprite(const std::string& sprite, float size);
    static Engine::Text* Label(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                               Engine::Vector2 position, Engine::Vector2 size, const std::string& text,
                               int fontSize, Engine::Color color);
    // A rounded button with a centred label: accent with white text, or light with accent text.
    static Engine::Button* Button(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                                  Engine::Vector2 position, Engine::Vector2 size, const std::string& text,
                                  bool primary = true, int labelSize = 56);
    // A round light button showing one icon.
    static Engine::Button* IconButton(Engine::GameObject& parent, const std::string& name,
                                      const std::string& sprite, Engine::Vector2 anchor, Engine::Vector2 position,
                                      float size);
    // The click sound on every press of `button` (UIButtonSfx); returns it.
    static Engine::Button* WithSfx(Engine::Button* button);
};

}  // namespace Game
