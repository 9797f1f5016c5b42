#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Game {

// The thread an ad back end answers on, as the mobile networks answer on theirs: tasks run one
// after another in the order posted. Destroying it runs what is queued, then joins.
class AdsWorker {
public:
    AdsWorker();
    ~AdsWorker();
    AdsWorker(const AdsWorker&) = delete;
    AdsWorker& operator=(const AdsWorker&) = delete;

    // Safe from any thread, the worker's own included.
    void Post(std::function<void()> task);
    // Blocks until every task posted so far (and those they post) has run. Not from the worker.
    void WaitIdle();
    bool onWorker() const { return std::this_thread::get_id() == _thread.get_id(); }

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _tasks;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace Game
