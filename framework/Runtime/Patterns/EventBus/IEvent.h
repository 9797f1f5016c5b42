#pragma once

#include <concepts>

namespace QorFramework {

// Marks the types that may travel on the buses. Empty and with nothing protected, so an event
// type stays an aggregate and `EventX{}` works.
class IEvent {};

template <class T>
concept QorEventType = std::derived_from<T, IEvent>;

}  // namespace QorFramework
