/*
 * Makes one dispatcher on demand and forwards actions to it: s_ready gives later callers a path
 * without the lock, and s_makeMutex guards creation and Reset.
 */
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"

#include <utility>

#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcherBase.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcherRuntime.h"
#include "framework/Runtime/Core/QorStatics.h"

namespace QorFramework {

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (IMainThreadDispatcher* dispatcher = Dispatcher()) dispatcher->Enqueue(std::move(action));
}

IMainThreadDispatcher* MainThreadDispatcher::Dispatcher() {
    if (IMainThreadDispatcher* ready = s_ready.load(std::memory_order_acquire)) return ready;
    std::lock_guard lock(s_makeMutex);
    // Checked again under the lock, as another thread may have made it while this one waited.
    if (!s_MainThreadDispatcher) {
        QorStatics::Register(&Reset);
        // There is no authoring environment in this build: always the device variant.
        s_MainThreadDispatcher = std::make_unique<MainThreadDispatcherRuntime>();
        s_MainThreadDispatcher->Init();
        // Published after Init, so the lock-free path never sees a dispatcher still being set up.
        s_ready.store(s_MainThreadDispatcher.get(), std::memory_order_release);
    }
    return s_MainThreadDispatcher.get();
}

void MainThreadDispatcher::Reset() {
    std::lock_guard lock(s_makeMutex);
    s_ready.store(nullptr, std::memory_order_release);
    s_MainThreadDispatcher.reset();
    // The queue is static and outlives the dispatcher, so leftover actions are cleared here.
    MainThreadDispatcherBase::s_ExecutionQueue.Clear();
}

}  // namespace QorFramework
