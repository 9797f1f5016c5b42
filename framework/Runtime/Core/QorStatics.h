#pragma once

namespace QorFramework {

// The framework keeps state per type in statics (bus lists, singletons, live records, the
// dispatcher). Each family registers a reset the first time it holds state; ResetAll puts every
// one back to its start, so tests and in-process restarts begin clean. Destroy the engine
// first, then reset: teardown hooks may still touch the statics.
class QorStatics {
public:
    using Reset = void (*)();

    // Registering the same reset twice keeps one. Safe from any thread.
    static void Register(Reset reset);
    // Runs every registered reset, the latest registered first.
    static void ResetAll();
};

}  // namespace QorFramework
