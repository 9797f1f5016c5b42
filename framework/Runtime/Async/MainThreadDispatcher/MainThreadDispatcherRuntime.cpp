/*
 * Ties the base's Update to the hub's eventUpdate in Init and unties it in the destructor, so the
 * hub keeps no call into a dead dispatcher.
 */
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcherRuntime.h"

#include "framework/Runtime/Components/MonoCallback.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

MainThreadDispatcherRuntime::~MainThreadDispatcherRuntime() {
    // Null when Init found no hub, or when the hub was destroyed first.
    if (MonoCallback* hub = _hub.get())
        hub->eventUpdate.Remove(static_cast<MainThreadDispatcherBase*>(this),
                                &MainThreadDispatcherRuntime::Update);
}

void MainThreadDispatcherRuntime::Init() {
    MonoCallback* hub = MonoSingleton<MonoCallback>::instance();
    if (!hub) {
        QOR_LOG_ERROR("MainThreadDispatcher", "no MonoCallback to run from; queued actions will not run");
        return;
    }
    _hub = hub;
    // Update is inherited, so its member pointer belongs to the base and this is cast to match;
    // the destructor removes the same pair.
    hub->eventUpdate.Add(static_cast<MainThreadDispatcherBase*>(this), &MainThreadDispatcherRuntime::Update);
}

}  // namespace QorFramework
