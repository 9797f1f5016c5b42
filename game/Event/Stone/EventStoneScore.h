#pragma once

#include <utility>
#include <vector>

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

class Stone;

// A triple was scored: the three stones, in queue order from queue index indexStart.
class EventStoneScore : public QorFramework::IEvent {
public:
    EventStoneScore(int indexStart, std::vector<Stone*> stones)
        : _indexStart(indexStart), _stones(std::move(stones)) {}

    int indexStart() const { return _indexStart; }
    const std::vector<Stone*>& stones() const { return _stones; }

private:
    int _indexStart;
    std::vector<Stone*> _stones;
};

}  // namespace Game
