#pragma once

#include "engine/core/Ptr.h"
#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcherBase.h"

namespace QorFramework {

class MonoCallback;

// The dispatcher of the shipped game: its per-frame step runs from the hub's eventUpdate.
class MainThreadDispatcherRuntime final : public MainThreadDispatcherBase {
public:
    MainThreadDispatcherRuntime() = default;
    ~MainThreadDispatcherRuntime() override;

    // Subscribes to the hub, made here if there is none yet (start-up makes it on the main
    // thread first, through the first record read).
    void Init() override;

private:
    Engine::Ptr<MonoCallback> _hub;
};

}  // namespace QorFramework
