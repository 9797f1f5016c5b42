#include "game/Logic/Level/LevelGUIKeyButton.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace Game {

bool LevelGUIKeyButton::Press() {
    Engine::Button* target = GetComponent<Engine::Button>();
    if (!target || !target->IsInteractable()) return false;
    // A button still scaled away (the next-level button before its pop-in) cannot be tapped.
    for (Engine::Transform* t = target->transform(); t; t = t->parent())
        if (t->localScale().x == 0 || t->localScale().y == 0) return false;
    target->onClick.Raise();
    return true;
}

}  // namespace Game
