/*
 * Keeps a list of plain function pointers and calls each one with the address of a bus that is
 * being destroyed.
 */
#include "framework/Runtime/Patterns/EventBus/EventBusRegistry.h"

#include <algorithm>
#include <vector>

namespace QorFramework {

namespace {
std::vector<EventBusRegistry::Forget>& Forgets() {
    // A function-local static exists by the first Add, even one made during static initialization.
    static std::vector<EventBusRegistry::Forget> forgets;
    return forgets;
}
}  // namespace

void EventBusRegistry::Add(Forget forget) {
    auto& forgets = Forgets();
    if (forget && std::find(forgets.begin(), forgets.end(), forget) == forgets.end())
        forgets.push_back(forget);
}

void EventBusRegistry::ForgetBus(const void* bus) {
    for (Forget forget : Forgets()) forget(bus);
}

}  // namespace QorFramework
