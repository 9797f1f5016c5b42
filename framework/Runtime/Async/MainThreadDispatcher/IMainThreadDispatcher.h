#pragma once

#include <functional>

namespace QorFramework {

// Hands actions from any thread to the main thread.
class IMainThreadDispatcher {
public:
    virtual ~IMainThreadDispatcher() = default;

    virtual void Init() = 0;
    virtual void Enqueue(std::function<void()> action) = 0;
};

}  // namespace QorFramework
