#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Event.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace QorFramework {

// One listener list per event type. A post walks the list as it stood when the post began:
// a listener removed during the post still gets it, one added gets only later posts. A listener
// is its owner and its handler; subscribing twice calls it twice, unsubscribing removes the last
// match. A handler that throws ends the post and the exception reaches the poster.
// Main thread only.
template <QorEventType T>
class StaticBus {
public:
    using Handler = void(const T&);

    StaticBus() = delete;

    template <class Owner>
    static void Subscribe(Owner* owner, void (Owner::*handler)(const T&)) {
        Prepare();
        s_Action.Add(owner, handler);
    }
    static void Subscribe(const void* owner, std::function<Handler> listener, int key = 0) {
        Prepare();
        s_Action.Add(owner, std::move(listener), key);
    }

    template <class Owner>
    static void Unsubscribe(Owner* owner, void (Owner::*handler)(const T&)) {
        s_Action.Remove(owner, handler);
    }
    static void Unsubscribe(const void* owner, int key = 0) {
        if (owner == &s_Action) return;
        s_Action.Remove(owner, key);
    }

    static void Post(const T& e) { s_Action.Raise(e); }
    // The field-less events are posted with no data; their listeners get an empty event.
    static void Post() requires std::is_default_constructible_v<T> { s_Action.Raise(T()); }

    static inline Engine::Event<const T&> s_Action;

private:
    // The list starts with a listener that does nothing and cannot be removed (its owner is the
    // list itself, which no caller names).
    static void Prepare() {
        static const bool registered = (QorStatics::Register(&Reset), true);
        (void)registered;
        if (s_Action.Count() == 0) s_Action.Add(&s_Action, [](const T&) {});
    }
    static void Reset() { s_Action.Clear(); }
};

}  // namespace QorFramework
