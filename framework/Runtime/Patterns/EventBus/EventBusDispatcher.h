#pragma once

#include <functional>
#include <unordered_map>

#include "engine/core/Event.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Patterns/EventBus/EventBusRegistry.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace QorFramework {

// The listener lists of event type T, one per bus. A bus's list follows the rules of a static
// post; lists of different buses, and of different event types, are independent. An entry lives
// as long as its bus. Main thread only.
template <QorEventType T>
class EventBusDispatcher {
public:
    using List = Engine::Event<const T&>;

    EventBusDispatcher() = delete;

    template <class Owner>
    static void Subscribe(const void* bus, Owner* owner, void (Owner::*handler)(const T&)) {
        Entry(bus).Add(owner, handler);
    }
    static void Subscribe(const void* bus, const void* owner, std::function<void(const T&)> listener,
                          int key = 0) {
        List& list = Entry(bus);
        if (owner == &list) return;
        list.Add(owner, std::move(listener), key);
    }

    template <class Owner>
    static void Unsubscribe(const void* bus, Owner* owner, void (Owner::*handler)(const T&)) {
        auto it = s_Actions.find(bus);
        if (it != s_Actions.end()) it->second.Remove(owner, handler);
    }
    static void Unsubscribe(const void* bus, const void* owner, int key = 0) {
        auto it = s_Actions.find(bus);
        if (it != s_Actions.end() && owner != &it->second) it->second.Remove(owner, key);
    }

    static void Dispatch(const void* bus, const T& e) {
        auto it = s_Actions.find(bus);
        // Raise walks its own snapshot, so a listener may change any bus's lists meanwhile.
        if (it != s_Actions.end()) it->second.Raise(e);
    }

    // Node-based, so a list stays put while listeners add buses.
    static inline std::unordered_map<const void*, List> s_Actions;

private:
    // A bus's list starts with a listener that does nothing and cannot be removed.
    static List& Entry(const void* bus) {
        static const bool registered = (QorStatics::Register(&Reset), EventBusRegistry::Add(&Forget), true);
        (void)registered;
        auto [it, added] = s_Actions.try_emplace(bus);
        if (added) it->second.Add(&it->second, [](const T&) {});
        return it->second;
    }
    static void Forget(const void* bus) { s_Actions.erase(bus); }
    static void Reset() { s_Actions.clear(); }
};

}  // namespace QorFramework
