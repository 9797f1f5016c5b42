#pragma once

namespace Engine {

// The one registry of state kept in statics, for the engine and the layers above it (the
// application's folders and flags, the screen settings a test made, the input queue, one-time
// warnings; buses, singletons, live records). Each family registers a reset the first time it
// holds state; ResetAll puts every one back to its start, so tests and in-process restarts begin
// clean. Destroy the engine first, then reset: teardown hooks may still touch the statics.
class Statics {
public:
    using Reset = void (*)();
    // The engine's own families are also the host's set-up (folders, screen): a restart of the
    // game in the same process resets only the families above the engine.
    enum class Family { Engine, AboveEngine };

    // Registering the same reset twice keeps one. Safe from any thread.
    static void Register(Reset reset, Family family = Family::Engine);
    // Runs every registered reset, the latest registered first.
    static void ResetAll();
    // Runs the resets of one family, the latest registered first.
    static void ResetFamily(Family family);
};

}  // namespace Engine
