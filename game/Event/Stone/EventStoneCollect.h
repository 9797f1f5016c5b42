#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

class Stone;

// A stone left the board for the queue. With ignoreFull the queue does not declare a loss for
// it (the Match booster's stones).
class EventStoneCollect : public QorFramework::IEvent {
public:
    EventStoneCollect(Stone* stone, bool ignoreFull) : _stone(stone), _ignoreFull(ignoreFull) {}

    Stone* stone() const { return _stone; }
    bool ignoreFull() const { return _ignoreFull; }

private:
    Stone* _stone;
    bool _ignoreFull;
};

}  // namespace Game
