/*
 * Keeps a mutex-guarded list of reset functions without nulls or duplicates, and runs a copy of it
 * backwards.
 */
#include "engine/core/Statics.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Engine {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<Statics::Reset> resets;
};
// Built on the first call, so registering from another static's initialiser works.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

void Statics::Register(Reset reset) {
    if (!reset) return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (std::find(r.resets.begin(), r.resets.end(), reset) == r.resets.end()) r.resets.push_back(reset);
}

void Statics::ResetAll() {
    std::vector<Reset> resets;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        // Anything registered while the copy runs waits for the next ResetAll.
        resets = r.resets;
    }
    // Outside the lock: a reset may touch a family that registers late.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace Engine
