#pragma once

#include <array>

#include "engine/core/Ptr.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "game/Event/Booster/BoosterType.h"

namespace Engine {
class GameObject;
}

namespace Game {

// The content of a booster's first-unlock popup: its icon, its name, what it does and the stock
// the player holds.
class BoosterIntroPopup : public QorFramework::MonoCached {
public:
    BoosterIntroPopup() { _receivesUpdates = false; }

    // Authored: one icon per booster, in BoosterType order, and the texts.
    void icons(std::array<Engine::GameObject*, 3> value);
    void txtName(Engine::Text* value) { _txtName = value; }
    void txtBody(Engine::Text* value) { _txtBody = value; }
    void txtStock(Engine::Text* value) { _txtStock = value; }

    void Construct(BoosterType type);
    BoosterType type() const { return _type; }

    // The English texts of a booster (translated when shown).
    static const char* NameOf(BoosterType type);
    static const char* DescriptionOf(BoosterType type);

private:
    std::array<Engine::Ptr<Engine::GameObject>, 3> _icons;
    Engine::Ptr<Engine::Text> _txtName;
    Engine::Ptr<Engine::Text> _txtBody;
    Engine::Ptr<Engine::Text> _txtStock;
    BoosterType _type = BoosterType::Undo;
};

}  // namespace Game
