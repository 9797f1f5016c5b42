/*
 * Each named wait builds its Engine::Wait and passes through Start, which finds the host and hands
 * over the action. The named ones drop the returned handle, so a routine that may need stopping
 * has to be begun through Start itself.
 */
#include "framework/Runtime/Async/Coroutine/CoroutineUtility.h"

#include <utility>

#include "engine/platform/Random.h"
#include "framework/Runtime/Async/Coroutine/CoroutineGlobal.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

namespace {
// Null is an expected result, so callers must check it; the warning is the only trace of the lost
// action.
CoroutineGlobal* Host() {
    CoroutineGlobal* host = MonoSingleton<CoroutineGlobal>::instance();
    if (!host)
        QOR_LOG_WARNING("CoroutineUtility", "no CoroutineGlobal (quitting, or no scene); action dropped");
    return host;
}
}  // namespace

void CoroutineUtility::WaitForEndOfFrame(std::function<void()> action) {
    Start(Engine::Wait::EndOfFrame(), std::move(action));
}

void CoroutineUtility::WaitForFixedUpdate(std::function<void()> action) {
    Start(Engine::Wait::FixedStep(), std::move(action));
}

void CoroutineUtility::WaitForSeconds(double seconds, std::function<void()> action) {
    Start(Engine::Wait::Seconds(seconds), std::move(action));
}

void CoroutineUtility::WaitForSecondsRealtime(double seconds, std::function<void()> action) {
    Start(Engine::Wait::RealSeconds(seconds), std::move(action));
}

void CoroutineUtility::WaitForSecondsWithRandomInterval(float min, float max, std::function<void()> action) {
    Start(Engine::Wait::Seconds(Engine::Random::Range(min, max)), std::move(action));
}

Engine::RoutineHandle CoroutineUtility::Start(Engine::Wait wait, std::function<void()> action) {
    CoroutineGlobal* host = Host();
    return host ? host->StartInstruction(std::move(wait), std::move(action)) : Engine::RoutineHandle{};
}

void CoroutineUtility::Stop(Engine::RoutineHandle routine) {
    // Tested first so that a stop after the host is gone ends before instance() is asked. Host()
    // is not used here, as its warning speaks of a dropped action.
    if (MonoSingleton<CoroutineGlobal>::isDestroyed()) return;
    if (CoroutineGlobal* host = MonoSingleton<CoroutineGlobal>::instance()) host->StopRoutine(routine);
}

}  // namespace QorFramework
