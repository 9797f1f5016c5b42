#pragma once

#include "engine/core/Statics.h"

namespace QorFramework {

// The framework's and the game's families in the engine's one registry of statics (bus lists,
// singletons, live records, the dispatcher). ResetAll puts them back to their start and keeps
// the engine's (the folders and screen a host or test set up), as a new run of the game in the
// same process would; Engine::Statics::ResetAll resets everything. Destroy the engine first,
// then reset: teardown hooks may still touch the statics.
class QorStatics {
public:
    using Reset = Engine::Statics::Reset;

    // Registering the same reset twice keeps one. Safe from any thread.
    static void Register(Reset reset) { Engine::Statics::Register(reset, Engine::Statics::Family::AboveEngine); }
    // Runs every reset registered here, the latest registered first.
    static void ResetAll() { Engine::Statics::ResetFamily(Engine::Statics::Family::AboveEngine); }
};

}  // namespace QorFramework
