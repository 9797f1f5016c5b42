#pragma once

#include "engine/math/Vector3.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// A pointer came up over the board, in world coordinates.
class EventControlUp : public QorFramework::IEvent {
public:
    EventControlUp(Engine::Vector3 position, int id) : _position(position), _id(id) {}

    Engine::Vector3 position() const { return _position; }
    // The engine's pointer id.
    int id() const { return _id; }

private:
    Engine::Vector3 _position;
    int _id;
};

}  // namespace Game
