#pragma once

#include <utility>
#include <vector>

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

class Stone;

// A scored triple was taken back: its stones return to the queue at indexStart.
class EventStoneUnScore : public QorFramework::IEvent {
public:
    EventStoneUnScore(int indexStart, std::vector<Stone*> stones)
        : _indexStart(indexStart), _stones(std::move(stones)) {}

    int indexStart() const { return _indexStart; }
    const std::vector<Stone*>& stones() const { return _stones; }

private:
    int _indexStart;
    std::vector<Stone*> _stones;
};

}  // namespace Game
