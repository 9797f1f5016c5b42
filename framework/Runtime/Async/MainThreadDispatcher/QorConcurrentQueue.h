#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace QorFramework {

// A first-in first-out queue for many producers and one consumer. The lock is held only to put
// in or take out, never while the caller works with what it took.
template <class T>
class QorConcurrentQueue {
public:
    QorConcurrentQueue() = default;
    QorConcurrentQueue(const QorConcurrentQueue&) = delete;
    QorConcurrentQueue& operator=(const QorConcurrentQueue&) = delete;

    void Enqueue(T item) {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(item));
    }

    bool TryDequeue(T& out) {
        std::lock_guard lock(_mutex);
        if (_head == _items.size()) return false;
        out = std::move(_items[_head++]);
        if (_head == _items.size()) {
            _items.clear();
            _head = 0;
        } else if (_head >= kCompactAt && _head * 2 >= _items.size()) {
            // Taken items are dropped in bulk so a long backlog costs no shifting per take.
            _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
        return true;
    }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _items.size() - _head;
    }

    void Clear() {
        std::vector<T> dropped;
        {
            std::lock_guard lock(_mutex);
            dropped.swap(_items);
            _head = 0;
        }
    }

private:
    static constexpr std::size_t kCompactAt = 64;

    mutable std::mutex _mutex;
    std::vector<T> _items;
    std::size_t _head = 0;
};

}  // namespace QorFramework
