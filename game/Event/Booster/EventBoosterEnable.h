#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"
#include "game/Event/Booster/BoosterType.h"

namespace Game {

// Whether a booster can act at the moment (something to undo, no shuffle in flight).
class EventBoosterEnable : public QorFramework::IEvent {
public:
    EventBoosterEnable(BoosterType type, bool enabled) : _type(type), _enabled(enabled) {}

    BoosterType type() const { return _type; }
    bool enabled() const { return _enabled; }

private:
    BoosterType _type;
    bool _enabled;
};

}  // namespace Game
