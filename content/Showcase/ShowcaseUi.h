#pragma once

#include <string>

#include "content/Ui/GameUi.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Game {

// The showcase's building blocks: the game's own, on the showcase's background and with the
// smaller button labels its denser cards need.
class ShowcaseUi : public GameUi {
public:
    ShowcaseUi() = delete;

    static constexpr Engine::Color kBackground{0.93f, 0.95f, 0.98f, 1};
    static constexpr int kButtonLabel = kButtonLabelSmall;

    static Engine::Button* Button(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                                  Engine::Vector2 position, Engine::Vector2 size, const std::string& text,
                                  bool primary = true);
};

}  // namespace Game
