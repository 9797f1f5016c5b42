#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// A level (the one of DataLevel.index) starts; posted with no event object.
class EventLevelStart : public QorFramework::IEvent {};

}  // namespace Game
