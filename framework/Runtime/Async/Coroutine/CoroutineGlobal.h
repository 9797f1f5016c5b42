#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/Runtime/Components/MonoSingleton.h"

namespace QorFramework {

// The shared host of deferred actions: one object kept across scene loads, so an action does not
// depend on the component that asked for it. Each action is a routine: it waits once, then runs
// the action (if any). Routines die with the host.
class CoroutineGlobal final : public MonoSingleton<CoroutineGlobal> {
public:
    static constexpr std::string_view FullName = "QorFramework.CoroutineGlobal";

    CoroutineGlobal() { _receivesUpdates = false; }

    // The engine's own waits: next frame, end of frame, fixed step, game or real seconds.
    Engine::RoutineHandle StartInstruction(Engine::Wait wait, std::function<void()> action);
    // A custom condition: the action runs on the first frame after this one at which it holds.
    Engine::RoutineHandle StartInstruction(std::function<bool()> until, std::function<void()> action);
};

}  // namespace QorFramework
