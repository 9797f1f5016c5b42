#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

// A last-in first-out store of parked scene objects with four actions: create, on get, on
// release, on destroy. Parked objects are held as handles, so one destroyed behind the pool's
// back (a scene unload, say) is dropped instead of being handed out again. A maximum of 0 parks
// nothing: every release goes to on destroy.
template <class T>
class ObjectPool {
    static_assert(std::is_base_of_v<Engine::Object, T>, "pools hold scene objects");

public:
    using Create = std::function<T*()>;
    using Action = std::function<void(T*)>;

    ObjectPool(Create create, Action onGet, Action onRelease, Action onDestroy, bool collectionCheck = true,
               int defaultCapacity = 10, int maxSize = 10000)
        : _create(std::move(create)),
          _onGet(std::move(onGet)),
          _onRelease(std::move(onRelease)),
          _onDestroy(std::move(onDestroy)),
          _collectionCheck(collectionCheck),
          _maxSize(std::max(0, maxSize)) {
        _parked.reserve(static_cast<size_t>(std::max(0, defaultCapacity)));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    virtual ~ObjectPool() = default;

    // The most recently parked object, or a new one; null only when creating fails.
    T* Get() {
        T* item = nullptr;
        while (!item && !_parked.empty()) {
            item = _parked.back().get();
            _parked.pop_back();
            if (!item) --_countAll;
        }
        if (!item) {
            item = _create ? _create() : nullptr;
            if (!item) return nullptr;
            ++_countAll;
        }
        if (_onGet) _onGet(item);
        return item;
    }

    void Release(T* item) {
        if (!item) return;
        if (_collectionCheck && IsParked(item)) {
            QOR_LOG_ERROR("ObjectPool", "an object released twice is ignored");
            return;
        }
        if (_onRelease) _onRelease(item);
        if (countInactive() >= _maxSize) DropDead();
        if (countInactive() < _maxSize) {
            _parked.emplace_back(item);
        } else {
            --_countAll;
            if (_onDestroy) _onDestroy(item);
        }
    }

    // Forgets every parked object; on destroy runs for each one still alive.
    void Clear() {
        std::vector<Engine::Ptr<T>> parked = std::move(_parked);
        _parked.clear();
        for (const Engine::Ptr<T>& p : parked) {
            --_countAll;
            if (T* item = p.get(); item && _onDestroy) _onDestroy(item);
        }
        if (_countAll < 0) _countAll = 0;
    }

    // Objects made and not yet forgotten, parked or out.
    int countAll() const { return _countAll; }
    int countInactive() const { return static_cast<int>(_parked.size()); }
    int countActive() const { return std::max(0, _countAll - countInactive()); }
    int maxSize() const { return _maxSize; }

private:
    void DropDead() {
        _countAll -= static_cast<int>(std::erase_if(_parked, [](const Engine::Ptr<T>& p) { return !p; }));
    }
    bool IsParked(const T* item) const {
        return std::any_of(_parked.begin(), _parked.end(),
                           [item](const Engine::Ptr<T>& p) { return p.get() == item; });
    }

    Create _create;
    Action _onGet;
    Action _onRelease;
    Action _onDestroy;
    bool _collectionCheck;
    int _maxSize;
    int _countAll = 0;
    std::vector<Engine::Ptr<T>> _parked;
};

}  // namespace QorFramework
