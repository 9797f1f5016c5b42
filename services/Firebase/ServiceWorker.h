#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Game {

// The services' own thread: the continuations of their asynchronous calls run here, in the
// order posted, as a vendor's service would run them on a thread of its own. Destroying the
// worker lets the task at hand finish, drops the rest and joins the thread.
class ServiceWorker {
public:
    ServiceWorker() = default;
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;
    ~ServiceWorker();

    // Safe from any thread. The thread starts with the first task; after Stop, tasks are dropped.
    void Post(std::function<void()> task);
    // Lets the task at hand finish, drops the rest and joins the thread. Main thread only.
    void Stop();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace Game
