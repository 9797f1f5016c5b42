#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

class Level;

// The board of the level just started is built.
class EventLevelConstructed : public QorFramework::IEvent {
public:
    explicit EventLevelConstructed(Level* level) : _level(level) {}

    Level* level() const { return _level; }

private:
    Level* _level;
};

}  // namespace Game
