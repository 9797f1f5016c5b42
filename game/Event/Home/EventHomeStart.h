#pragma once

#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// The home screen opens; posted with no event object.
class EventHomeStart : public QorFramework::IEvent {};

}  // namespace Game
