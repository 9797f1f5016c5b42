#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/Event.h"

namespace QorFramework {

// A notification list like Engine::Event (a listener is its owner and its handler; raising walks
// the list as it stood when the raise began), whose registration may come from any thread: each
// change builds a new list and swaps it in. The lock guards only that swap and the raise's copy
// of the current list, never a listener call. The framework uses it where other threads may
// subscribe: value changes, the lifecycle hub and the wipe of all records.
template <class... Args>
class QorEvent {
public:
    using List = Engine::Event<Args...>;

    QorEvent() = default;
    QorEvent(const QorEvent&) = delete;
    QorEvent& operator=(const QorEvent&) = delete;

    template <class Owner>
    void Add(Owner* owner, void (Owner::*handler)(Args...)) {
        Change([&](List& list) { list.Add(owner, handler); }, /*adding=*/true);
    }
    // A listener that is not a member function; `key` tells apart several of one owner.
    void Add(const void* owner, std::function<void(Args...)> fn, int key = 0) {
        Change([&](List& list) { list.Add(owner, fn, key); }, /*adding=*/true);
    }
    // Removes the last entry that matches, if any.
    template <class Owner>
    void Remove(Owner* owner, void (Owner::*handler)(Args...)) {
        Change([&](List& list) { list.Remove(owner, handler); });
    }
    void Remove(const void* owner, int key = 0) {
        Change([&](List& list) { list.Remove(owner, key); });
    }
    void RemoveOwner(const void* owner) {
        Change([&](List& list) { list.RemoveOwner(owner); });
    }
    void Clear() {
        std::shared_ptr<List> replaced;
        std::lock_guard lock(_mutex);
        replaced.swap(_list);
    }

    void Raise(Args... args) const {
        if (std::shared_ptr<const List> list = Current()) list->Raise(args...);
    }

    int Count() const {
        std::shared_ptr<const List> list = Current();
        return list ? list->Count() : 0;
    }
    template <class Owner>
    bool Contains(Owner* owner, void (Owner::*handler)(Args...)) const {
        std::shared_ptr<const List> list = Current();
        return list && list->Contains(owner, handler);
    }

private:
    std::shared_ptr<const List> Current() const {
        std::lock_guard lock(_mutex);
        return _list;
    }

    // The replaced list is let go after the lock, so no listener's captures die under it. An
    // addition destroys nothing, so while no raise holds the list it is made in place: many
    // listeners then cost no more than one each.
    template <class Fn>
    void Change(Fn&& change, bool adding = false) {
        std::shared_ptr<List> replaced;
        std::lock_guard lock(_mutex);
        if constexpr (kChangeInPlace) {
            if (adding && _list && _list.use_count() == 1) {
                // Orders the reads of the last raise that let go of the list before this change.
                std::atomic_thread_fence(std::memory_order_acquire);
                change(*_list);
                return;
            }
        }
        auto next = _list ? std::make_shared<List>(*_list) : std::make_shared<List>();
        change(*next);
        replaced = std::exchange(_list, std::move(next));
    }

#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer does not follow fences: under it every change copies, ordered by the lock.
    static constexpr bool kChangeInPlace = false;
#else
    static constexpr bool kChangeInPlace = true;
#endif

    mutable std::mutex _mutex;
    std::shared_ptr<List> _list;
};

}  // namespace QorFramework
