#pragma once

#include <functional>

#include "framework/Runtime/Async/MainThreadDispatcher/IMainThreadDispatcher.h"
#include "framework/Runtime/Async/MainThreadDispatcher/QorConcurrentQueue.h"

namespace QorFramework {

// The queue every dispatcher shares, and the per-frame step that runs at most one queued action.
class MainThreadDispatcherBase : public IMainThreadDispatcher {
public:
    // Safe from any thread. An empty action is refused with a log message.
    void Enqueue(std::function<void()> action) override;

    // One queue for the process.
    static inline QorConcurrentQueue<std::function<void()>> s_ExecutionQueue;

protected:
    MainThreadDispatcherBase() = default;

    // Takes the oldest action, if any, and runs it outside the queue's lock. An action that
    // throws ends this step; the next frame takes the next action.
    virtual void Update();
};

}  // namespace QorFramework
