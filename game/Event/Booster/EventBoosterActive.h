#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"
#include "game/Event/Booster/BoosterType.h"

namespace Game {

// A booster button spent its price: the booster's effect should run now.
class EventBoosterActive : public QorFramework::IEvent {
public:
    explicit EventBoosterActive(BoosterType type) : _type(type) {}

    BoosterType type() const { return _type; }

private:
    BoosterType _type;
};

}  // namespace Game
