#pragma once

#include "engine/math/Vector2.h"
#include "game/Event/Booster/BoosterType.h"

namespace Engine {
class GameObject;
}

namespace Game {

class BoosterButton;

// One booster button of the level screen: a white tile with the booster's icon and, at its top
// right, the stock, price or ad badge; locked, a grey tile with a padlock and "Lv N".
class BoosterButtonTemplate {
public:
    BoosterButtonTemplate() = delete;

    static constexpr float kSize = 200;

    static BoosterButton* Build(Engine::GameObject& parent, BoosterType type, Engine::Vector2 position);
};

}  // namespace Game
