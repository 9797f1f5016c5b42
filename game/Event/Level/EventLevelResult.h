#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// The level is over: won (the board is cleared) or lost (the queue is full).
class EventLevelResult : public QorFramework::IEvent {
public:
    explicit EventLevelResult(bool isWin) : _isWin(isWin) {}

    bool isWin() const { return _isWin; }

private:
    bool _isWin;
};

}  // namespace Game
