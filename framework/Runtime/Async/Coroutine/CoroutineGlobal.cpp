/*
 * Both overloads end in one routine that waits and then calls the action; a condition is first
 * wrapped as a wait.
 */
#include "framework/Runtime/Async/Coroutine/CoroutineGlobal.h"

#include <utility>

namespace QorFramework {

Engine::RoutineHandle CoroutineGlobal::StartInstruction(Engine::Wait wait, std::function<void()> action) {
    return StartRoutine(std::move(wait), [action = std::move(action)] {
        // Calling an empty std::function would throw.
        if (action) action();
    });
}

Engine::RoutineHandle CoroutineGlobal::StartInstruction(std::function<bool()> until,
                                                        std::function<void()> action) {
    return StartInstruction(Engine::Wait::Until(std::move(until)), std::move(action));
}

}  // namespace QorFramework
