#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

class Stone;

// An undone collect: the stone goes back from the queue to the board.
class EventStoneReturn : public QorFramework::IEvent {
public:
    explicit EventStoneReturn(Stone* stone) : _stone(stone) {}

    Stone* stone() const { return _stone; }

private:
    Stone* _stone;
};

}  // namespace Game
