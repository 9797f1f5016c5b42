#pragma once

#include <concepts>

namespace QorFramework {

// Marks the types that may travel on the event buses. Events are small objects made by the
// poster for each post; a post may also carry no event object at all.
class IEvent {
public:
    virtual ~IEvent() = default;

protected:
    IEvent() = default;
    IEvent(const IEvent&) = default;
    IEvent& operator=(const IEvent&) = default;
};

template <class T>
concept QorEventType = std::derived_from<T, IEvent>;

}  // namespace QorFramework
