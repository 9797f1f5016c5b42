#pragma once

#include <functional>

#include "framework/Runtime/Patterns/EventBus/EventBusDispatcher.h"
#include "framework/Runtime/Patterns/EventBus/EventBusRegistry.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"

namespace QorFramework {

// The listening side of an instance bus. The bus object itself is the key of its lists in
// EventBusDispatcher<T>. Member templates cannot be virtual, so the operations live here and the
// concrete bus adds none. A bus that goes away takes its lists with it.
class IReadOnlyEventBus {
public:
    IReadOnlyEventBus(const IReadOnlyEventBus&) = delete;
    IReadOnlyEventBus& operator=(const IReadOnlyEventBus&) = delete;

    template <QorEventType T, class Owner>
    void Subscribe(Owner* owner, void (Owner::*handler)(const T&)) {
        EventBusDispatcher<T>::Subscribe(this, owner, handler);
    }
    template <QorEventType T>
    void Subscribe(const void* owner, std::function<void(const T&)> listener, int key = 0) {
        EventBusDispatcher<T>::Subscribe(this, owner, std::move(listener), key);
    }

    template <QorEventType T, class Owner>
    void Unsubscribe(Owner* owner, void (Owner::*handler)(const T&)) {
        EventBusDispatcher<T>::Unsubscribe(this, owner, handler);
    }
    template <QorEventType T>
    void Unsubscribe(const void* owner, int key = 0) {
        EventBusDispatcher<T>::Unsubscribe(this, owner, key);
    }

protected:
    IReadOnlyEventBus() = default;
    ~IReadOnlyEventBus() { EventBusRegistry::ForgetBus(this); }
};

}  // namespace QorFramework
