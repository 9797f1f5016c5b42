#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace QorFramework {

// The front door to deferred actions. Each one runs on the shared host CoroutineGlobal (made on
// first use), so it outlives the caller; a caller that may be gone by then guards inside its
// action. After the quit notification there is no host and nothing is scheduled.
class CoroutineUtility {
public:
    CoroutineUtility() = delete;

    // At the end of the current frame, after it has been rendered.
    static void WaitForEndOfFrame(std::function<void()> action);
    // After the next fixed step.
    static void WaitForFixedUpdate(std::function<void()> action);
    // On the first frame at which `seconds` of game time (scaled) have passed.
    static void WaitForSeconds(double seconds, std::function<void()> action);
    // On the first frame at which `seconds` of real time have passed, whatever the time scale.
    static void WaitForSecondsRealtime(double seconds, std::function<void()> action);
    // As WaitForSeconds, with a delay drawn once from the engine's random source, min and max
    // both included.
    static void WaitForSecondsWithRandomInterval(float min, float max, std::function<void()> action);

    // Any routine on the host; the handle is none when there is no host.
    static Engine::RoutineHandle Start(Engine::Wait wait, std::function<void()> action);
    // Does nothing once the host is destroyed, or for a routine that is not running.
    static void Stop(Engine::RoutineHandle routine);
};

}  // namespace QorFramework
