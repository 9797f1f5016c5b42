#include "framework/Runtime/Async/Coroutine/CoroutineUtility.h"

#include <utility>

#include "engine/core/Log.h"
#include "framework/Runtime/Async/Coroutine/CoroutineGlobal.h"

namespace QorFramework {

namespace {
CoroutineGlobal* Host() {
    CoroutineGlobal* host = MonoSingleton<CoroutineGlobal>::instance();
    if (!host)
        Engine::Log::Warning("CoroutineUtility: no CoroutineGlobal (quitting, or no scene); action dropped");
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

Engine::RoutineHandle CoroutineUtility::Start(Engine::Wait wait, std::function<void()> action) {
    CoroutineGlobal* host = Host();
    return host ? host->StartInstruction(std::move(wait), std::move(action)) : Engine::RoutineHandle{};
}

void CoroutineUtility::Stop(Engine::RoutineHandle routine) {
    if (MonoSingleton<CoroutineGlobal>::isDestroyed()) return;
    if (CoroutineGlobal* host = MonoSingleton<CoroutineGlobal>::instance()) host->StopRoutine(routine);
}

}  // namespace QorFramework
