/*
 * Runs posted tasks one by one on its own thread. Post queues under the mutex and wakes Run, which
 * calls each task with the mutex released, so a task may itself Post. The destructor sets the stop
 * flag, which ends Run only once the queue is empty.
 */
#include "services/Ads/Backend/AdsWorker.h"

#include <exception>
#include <utility>

namespace Game {

AdsWorker::AdsWorker() : _thread([this] { Run(); }) {}

AdsWorker::~AdsWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void AdsWorker::Post(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void AdsWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _tasks.empty() && !_busy; });
}

void AdsWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_tasks.empty(); });
        if (_tasks.empty()) break;  // stopping, and nothing left to answer
        std::function<void()> task = std::move(_tasks.front());
        _tasks.pop_front();
        // Set before unlocking, so WaitIdle does not take an empty queue for idle while the last
        // task still runs.
        _busy = true;
        lock.unlock();
        try {
            task();
        } catch (const std::exception&) {
            // A failing answer ends only itself, as on the networks' own threads.
        }
        // Frees the captures before relocking: their destructors may call Post, which takes the
        // same mutex.
        task = nullptr;
        lock.lock();
        _busy = false;
        if (_tasks.empty()) _idle.notify_all();
    }
    _idle.notify_all();
}

}  // namespace Game
