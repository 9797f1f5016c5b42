/*
 * Sets the label in Awake through LocalizedText, handing the version over as argument {0}.
 */
#include "game/Logic/UI/UITextVersion.h"

#include "engine/ui/LocalizedText.h"

#include "engine/platform/Application.h"

namespace Game {

void UITextVersion::Awake() {
    UITextBase::Awake();
    if (Engine::Text* label = text()) Engine::LocalizedText::Set(*label, "Version {0}", {Engine::Application::version()});
}

}  // namespace Game
