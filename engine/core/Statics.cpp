/*
 * Keeps one process-wide list of reset functions and runs them on request, newest first.
 * Registering adds to the list under a mutex; both reset calls go through Run, which filters by
 * family when given one. Entries stay listed after a run, so later resets call them again.
 */
#include "engine/core/Statics.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace Engine {

namespace {
struct Entry {
    Statics::Reset reset;
    Statics::Family family;
};
struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};
// Built on first call, so code running during static initialisation can already register.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void Run(std::optional<Statics::Family> only) {
    std::vector<Entry> entries;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        entries = r.entries;
    }
    // Outside the lock: a reset may touch a family that registers late.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (!only || it->family == *only) it->reset();
}
}  // namespace

void Statics::Register(Reset reset, Family family) {
    if (!reset) return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Only the function pointer is compared, so a repeat under another family keeps the first
    // family.
    auto same = [reset](const Entry& e) { return e.reset == reset; };
    if (std::find_if(r.entries.begin(), r.entries.end(), same) == r.entries.end())
        r.entries.push_back({reset, family});
}

void Statics::ResetAll() {
    Run(std::nullopt);
}

void Statics::ResetFamily(Family family) {
    Run(family);
}

}  // namespace Engine
