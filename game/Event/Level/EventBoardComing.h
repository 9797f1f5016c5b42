#pragma once

#include "engine/math/Rect.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Engine {
class Transform;
}

namespace Game {

// A board of these bounds (world units, as Level::bounds) is about to be built under `board`,
// from stones of `kinds` icon ids at most. A listener that knows the screen density such a board
// will be drawn at sets pixelsPerUnit, so its stones are rasterised at it as they are made
// rather than once more in the frame they first show. `ahead`: announced frames before the board
// is built, so that art may be made over those frames.
class EventBoardComing : public QorFramework::IEvent {
public:
    EventBoardComing(Engine::Rect bounds, Engine::Transform* board, int kinds, bool ahead = false)
        : _bounds(bounds), _board(board), _kinds(kinds), _ahead(ahead) {}

    Engine::Rect bounds() const { return _bounds; }
    Engine::Transform* board() const { return _board; }
    int kinds() const { return _kinds; }
    bool ahead() const { return _ahead; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    void pixelsPerUnit(float value) const { _pixelsPerUnit = value; }

private:
    Engine::Rect _bounds;
    Engine::Transform* _board;
    int _kinds;
    bool _ahead;
    mutable float _pixelsPerUnit = 0;
};

}  // namespace Game
