/*
 * Adds posting to the listening side: both Post forms hand the event to EventBusDispatcher<T>.
 */
#pragma once

#include <type_traits>

#include "framework/Runtime/Patterns/EventBus/EventBusDispatcher.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"
#include "framework/Runtime/Patterns/EventBus/IReadOnlyEventBus.h"

namespace QorFramework {

// An instance bus that can also post.
class IEventBus : public IReadOnlyEventBus {
public:
    template <QorEventType T>
    void Post(const T& e) {
        // The cast gives the same key that Subscribe passes as its this pointer, so the post
        // reaches the listeners added there.
        EventBusDispatcher<T>::Dispatch(static_cast<const IReadOnlyEventBus*>(this), e);
    }
    template <QorEventType T>
    requires std::is_default_constructible_v<T>
    void Post() { Post(T()); }

protected:
    IEventBus() = default;
    ~IEventBus() = default;
};

}  // namespace QorFramework
