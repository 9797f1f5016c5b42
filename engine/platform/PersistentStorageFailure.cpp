// Shared by the desktop's and the browser's PersistentStorage.
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"

namespace Engine {

namespace {
PersistentStorage::FailureHook& Hook() {
    static PersistentStorage::FailureHook hook;
    return hook;
}
}  // namespace

void PersistentStorage::OnFailure(FailureHook hook) {
    Hook() = std::move(hook);
}

void PersistentStorage::ReportFailure(const std::string& why) {
    // Copied: the hook may set another one.
    if (FailureHook hook = Hook())
        hook(why);
    else
        Log::Error("PersistentStorage: " + why);
}

}  // namespace Engine
