#pragma once

#include <memory>
#include <string>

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

// The showcase's building blocks, in the game's look: soft light background, white rounded
// panels, one accent colour for actions, ink-coloured text in the game's font. Plain children
// and the panel sprite come from ContentUi.
class ShowcaseUi {
public:
    ShowcaseUi() = delete;

    static constexpr Engine::Color kBackground{0.93f, 0.95f, 0.98f, 1};
    static constexpr Engine::Color kAccent{0.26f, 0.52f, 0.96f, 1};
    static constexpr Engine::Color kAccentSoft{0.86f, 0.91f, 0.99f, 1};
    static constexpr Engine::Color kInk{0.2f, 0.25f, 0.35f, 1};
    static constexpr Engine::Color kInkSoft{0.45f, 0.5f, 0.6f, 1};
    static constexpr Engine::Color kPanel{1, 1, 1, 1};

    // A rounded panel that keeps its corners at any size.
    static Engine::Image* Panel(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                                Engine::Vector2 position, Engine::Vector2 size, Engine::Color color);
    // One of the game's icons (sprites/ui/NAME), drawn at its proportions.
    static Engine::Image* Icon(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                               Engine::Vector2 anchor, Engine::Vector2 position, float size);
    static Engine::Text* Label(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                               Engine::Vector2 position, Engine::Vector2 size, const std::string& text,
                               int fontSize, Engine::Color color);
    // A rounded button with a centred label: accent with white text, or light with accent text.
    static Engine::Button* Button(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                                  Engine::Vector2 position, Engine::Vector2 size, const std::string& text,
                                  bool primary = true);
};

}  // namespace Game
