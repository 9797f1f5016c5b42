#pragma once

namespace QorFramework {

// Lets a bus that goes away take its listener lists with it, for every event type it was used
// with, so a new bus at the same address starts empty. Main thread only.
class EventBusRegistry {
public:
    using Forget = void (*)(const void* bus);

    EventBusRegistry() = delete;

    static void Add(Forget forget);
    static void ForgetBus(const void* bus);
};

}  // namespace QorFramework
