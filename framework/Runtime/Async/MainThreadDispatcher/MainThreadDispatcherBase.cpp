/*
 * Puts actions into the shared queue and takes at most one out per update; empty ones are turned
 * away on entry, so Update can call whatever it dequeues.
 */
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcherBase.h"

#include <utility>

#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

void MainThreadDispatcherBase::Enqueue(std::function<void()> action) {
    if (!action) {
        QOR_LOG_ERROR("MainThreadDispatcher", "an empty action was queued; it is dropped");
        return;
    }
    s_ExecutionQueue.Enqueue(std::move(action));
}

void MainThreadDispatcherBase::Update() {
    std::function<void()> action;
    if (s_ExecutionQueue.TryDequeue(action)) action();
}

}  // namespace QorFramework
