#include "services/Firebase/ServiceWorker.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/Runtime/Async/MainThreadDispatcher/MainThreadDispatcher.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace Game {

ServiceWorker::~ServiceWorker() {
    Stop();
}

void ServiceWorker::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _tasks.clear();
    }
    _wake.notify_all();
    if (!_thread.joinable()) return;
    // The last owner may let go on the worker itself; it cannot wait for its own end.
    if (_thread.get_id() == std::this_thread::get_id())
        _thread.detach();
    else
        _thread.join();
}

void ServiceWorker::Post(std::function<void()> task) {
    std::lock_guard lock(_mutex);
    if (_stopping) return;
    _tasks.push_back(std::move(task));
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    _wake.notify_one();
}

void ServiceWorker::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            if (_stopping) return;
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        // A failing continuation stops only itself, as a dispatched action does.
        // The log is written on the main thread, where its sink lives.
        try {
            task();
        } catch (const std::exception& e) {
            std::string what = e.what();
            QorFramework::MainThreadDispatcher::Enqueue(
                [what] { QOR_LOG_ERROR_T(ServiceWorker, "a service task failed: " + what); });
        }
    }
}

}  // namespace Game
