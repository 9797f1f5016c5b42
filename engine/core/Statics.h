#pragma once

namespace Engine {

// The engine keeps some state in statics (the application's folders and flags, the screen
// settings a test made, the input queue, one-time warnings). Each family registers a reset the
// first time it holds state; ResetAll puts every one back to its start, so tests and in-process
// restarts begin clean. Destroy the engine first, then reset.
class Statics {
public:
    using Reset = void (*)();

    // Registering the same reset twice keeps one. Safe from any thread.
    static void Register(Reset reset);
    // Runs every registered reset, the latest registered first.
    static void ResetAll();
};

}  // namespace Engine
