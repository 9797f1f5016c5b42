#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "framework/Runtime/Async/MainThreadDispatcher/IMainThreadDispatcher.h"

namespace QorFramework {

// Runs actions handed over from other threads on the main thread, one per frame, in the order
// they were queued. Enqueue is the one framework call meant for any thread.
class MainThreadDispatcher {
public:
    MainThreadDispatcher() = delete;

    // Makes the dispatcher on first use (once, even when threads race), then queues the action.
    static void Enqueue(std::function<void()> action);

    static inline std::unique_ptr<IMainThreadDispatcher> s_MainThreadDispatcher;

private:
    static IMainThreadDispatcher* Dispatcher();
    static void Reset();

    static inline std::mutex s_makeMutex;
    static inline std::atomic<IMainThreadDispatcher*> s_ready{nullptr};
};

}  // namespace QorFramework
