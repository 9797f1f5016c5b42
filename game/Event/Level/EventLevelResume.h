#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

class Stone;

// A board saved in progress has been built again: the stones waiting in the tray (in its order),
// the collects Undo can take back (oldest first, each with the place on the board it returns to)
// and how many stones are scored already. Posted at the end of the frame the level started in,
// once every part of the level has heard its start.
class EventLevelResume : public QorFramework::IEvent {
public:
    struct Collect {
        Stone* stone;
        Engine::Vector3 position;
    };

    EventLevelResume(std::vector<Stone*> tray, std::vector<Collect> undo, int scored)
        : _tray(std::move(tray)), _undo(std::move(undo)), _scored(scored) {}

    const std::vector<Stone*>& tray() const { return _tray; }
    const std::vector<Collect>& undo() const { return _undo; }
    int scored() const { return _scored; }

private:
    std::vector<Stone*> _tray;
    std::vector<Collect> _undo;
    int _scored;
};

}  // namespace Game
