#pragma once

#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcherBase.h"

namespace QorFramework {

// The authoring-environment variant. There is no authoring environment in this build, so it is
// never chosen, and its Init refuses to run.
class MainThreadDispatcherEditor final : public MainThreadDispatcherBase {
public:
    // Throws std::runtime_error naming the running platform.
    void Init() override;
};

}  // namespace QorFramework
