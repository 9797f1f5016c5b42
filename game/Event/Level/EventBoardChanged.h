#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// A move has changed the board: a collect (with the score it completed), an undo, a Match or a
// Shuffle. Posted once the move is whole; posted with no event object.
class EventBoardChanged : public QorFramework::IEvent {};

}  // namespace Game
