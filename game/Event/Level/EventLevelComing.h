#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// The level of DataLevel.index starts within a few frames (the screen before it is leaving), so
// its board's art can be made ready while the board is not yet shown; posted with no event object.
class EventLevelComing : public QorFramework::IEvent {};

}  // namespace Game
