/*
 * Passes everything on to the game's button with kButtonLabel as the last argument, so showcase
 * callers cannot pick another label size.
 */
#include "content/Showcase/ShowcaseUi.h"

namespace Game {

Engine::Button* ShowcaseUi::Button(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                                   Engine::Vector2 position, Engine::Vector2 size, const std::string& text,
                                   bool primary) {
    return GameUi::Button(parent, name, anchor, position, size, text, primary, kButtonLabel);
}

}  // namespace Game
