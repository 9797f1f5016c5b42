#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

// A weak handle to a scene object. Reads as null once the object is destroyed, so
// `if (ptr)` is the "does it still exist" test.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}  // NOLINT: null converts implicitly
    Ptr(T* obj) : _obj(obj) {  // NOLINT: raw pointers convert implicitly
        if (obj) _liveness = static_cast<const Object*>(obj)->liveness();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ptr(const Ptr<U>& other) : Ptr(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const { return (_liveness && _liveness->alive) ? _obj : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The object as it was, dead or alive; for identity only (never dereference).
    const T* address() const { return _obj; }

    template <class U>
    Ptr<U> As() const {
        return Ptr<U>(dynamic_cast<U*>(get()));
    }

    void reset() {
        _obj = nullptr;
        _liveness.reset();
    }

    friend bool operator==(const Ptr& a, const Ptr& b) { return a.get() == b.get(); }
    friend bool operator==(const Ptr& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ptr& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* _obj = nullptr;
    std::shared_ptr<Liveness> _liveness;
};

}  // namespace Engine
