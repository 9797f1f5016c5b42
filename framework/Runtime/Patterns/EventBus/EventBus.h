#pragma once

#include "framework/Runtime/Patterns/EventBus/IEventBus.h"

namespace QorFramework {

// A bus of its own: listeners on one bus never hear posts on another. The game itself uses the
// static buses; this is for code that wants a private channel.
class EventBus final : public IEventBus {
public:
    EventBus() = default;
    ~EventBus() = default;
};

}  // namespace QorFramework
