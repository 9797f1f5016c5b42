#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Event.h"

namespace QorFramework {

// A notification list like Engine::Event (a listener is its owner and its handler; raising walks
// the list as it stood when the raise began), whose registration may come from any thread: each
// change builds a new list and swaps it in with a compare-and-swap loop. Raising is for the main
// thread. The framework uses it where other threads may subscribe: value changes, the lifecycle
// hub and the wipe of all records.
template <class... Args>
class QorEvent {
public:
    using List = Engine::Event<Args...>;

    QorEvent() = default;
    QorEvent(const QorEvent&) = delete;
    QorEvent& operator=(const QorEvent&) = delete;

    template <class Owner>
    void Add(Owner* owner, void (Owner::*handler)(Args...)) {
        Change([&](List& list) { list.Add(owner, handler); });
    }
    // A listener that is not a member function; `key` tells apart several of one owner.
    void Add(const void* owner, std::function<void(Args...)> fn, int key = 0) {
        Change([&](List& list) { list.Add(owner, fn, key); });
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
    void Clear() { _list.store(nullptr, std::memory_order_release); }

    void Raise(Args... args) const {
        std::shared_ptr<const List> list = _list.load(std::memory_order_acquire);
        if (list) list->Raise(args...);
    }

    int Count() const {
        std::shared_ptr<const List> list = _list.load(std::memory_order_acquire);
        return list ? list->Count() : 0;
    }
    template <class Owner>
    bool Contains(Owner* owner, void (Owner::*handler)(Args...)) const {
        std::shared_ptr<const List> list = _list.load(std::memory_order_acquire);
        return list && list->Contains(owner, handler);
    }

private:
    template <class Fn>
    void Change(Fn&& change) {
        std::shared_ptr<const List> current = _list.load(std::memory_order_acquire);
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*next);
            if (_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)),
                                            std::memory_order_acq_rel, std::memory_order_acquire))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _list;
};

}  // namespace QorFramework
