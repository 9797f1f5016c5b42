#pragma once

#include <cmath>
#include <type_traits>
#include <utility>

#include "framework/Runtime/Core/QorEvent.h"

namespace QorFramework {

// An observable value: a write that really changes it stores the value and then raises
// eventValueChanged with it. Only `_value` is persisted; a loaded value starts with no listeners.
template <class T>
class QorValue {
public:
    QorValue() = default;
    explicit QorValue(T defaultValue) : _value(std::move(defaultValue)) {}
    QorValue(const QorValue&) = delete;
    QorValue& operator=(const QorValue&) = delete;

    const T& value() const { return _value; }
    void value(T v) {
        if (Same(_value, v)) return;
        _value = std::move(v);
        eventValueChanged.Raise(_value);
    }

    QorEvent<T> eventValueChanged;

    // The storage's field visitor.
    template <class Visitor>
    void Fields(Visitor& visit) {
        visit("_value", _value);
    }

private:
    // Floats compare numerically (0 equals -0) and NaN equals NaN, so neither is a change.
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }

    T _value{};
};

}  // namespace QorFramework
