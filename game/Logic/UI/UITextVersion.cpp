/*
 * Writes its label once, after the base class has run its own Awake.
 */
#include "game/Logic/UI/UITextVersion.h"

#include "engine/platform/Application.h"

namespace Game {

void UITextVersion::Awake() {
    UITextBase::Awake();
    if (Engine::Text* label = text()) label->text("Version " + Engine::Application::version());
}

}  // namespace Game
