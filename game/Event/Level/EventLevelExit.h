#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// The player leaves the level unfinished (the back button was pressed): the board takes no more
// input and the level records no result. Posted with no event object.
class EventLevelExit : public QorFramework::IEvent {};

}  // namespace Game
