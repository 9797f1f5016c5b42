#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

// Level-screen elements that appear only from a certain level on.
class LevelGUIShowCondition : public QorFramework::MonoCached {
public:
    struct Condition {
        Engine::Ptr<Engine::GameObject> target;
        // A level number as the player sees it (index + 1).
        int level = 1;
    };

    LevelGUIShowCondition() { _receivesUpdates = false; }

    std::vector<Condition>& conditions() { return _conditions; }

    // Shows each target from its level on and hides it below.
    void Check();

private:
    std::vector<Condition> _conditions;
};

}  // namespace Game
