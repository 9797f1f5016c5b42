#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/Runtime/Data/QorBinaryFormat.h"

namespace QorFramework {

// A record lists its persisted fields to whoever visits it, reader and writer alike, in a
// public member (the fields themselves may be private):
//
//   template <class A>
//   void Fields(A& a) { a("coin", _coin); a("levels", _levels); }
//
// The names are what the file stores: renaming one drops the stored value, adding or removing
// one is safe. A record needs a default constructor; its defaults are what a missing field gets.
// A field's type is one of bool, int32_t, int64_t, float, double, std::string, an enum class
// or an enum with a fixed underlying type (stored as its integer; a stored value the type
// cannot hold keeps the default), std::vector<T>, std::map<std::string, T>, another record, or
// std::optional<T> / std::unique_ptr<T> of those (written only when set, so a file
// without the field leaves it empty).
struct QorFieldProbe {
    template <class U>
    void operator()(const char*, U&) {}
};

template <class T>
concept QorRecord = std::is_class_v<T> && requires(T& t, QorFieldProbe& probe) {
    t.Fields(probe);
};

template <class T>
struct QorIsVector : std::false_type {};
template <class T, class A>
struct QorIsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct QorIsStringMap : std::false_type {};
template <class V, class C, class A>
struct QorIsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
struct QorIsOptional : std::false_type {};
template <class T>
struct QorIsOptional<std::optional<T>> : std::true_type {
    using Inner = T;
};
template <class T>
struct QorIsOptional<std::unique_ptr<T>> : std::true_type {
    using Inner = T;
};

template <class>
inline constexpr bool QorUnsupported = false;

template <class T>
constexpr QorBinaryFormat::Type QorBinaryTypeOf() {
    using Type = QorBinaryFormat::Type;
    if constexpr (std::is_same_v<T, bool>) {
        return Type::Bool;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return Type::Int32;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return Type::Int64;
    } else if constexpr (std::is_same_v<T, float>) {
        return Type::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        return Type::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Type::String;
    } else if constexpr (std::is_enum_v<T>) {
        return sizeof(T) <= 4 ? Type::Int32 : Type::Int64;
    } else if constexpr (QorIsVector<T>::value) {
        return Type::Array;
    } else if constexpr (QorIsStringMap<T>::value) {
        return Type::Map;
    } else if constexpr (QorIsOptional<T>::value) {
        return QorBinaryTypeOf<typename QorIsOptional<T>::Inner>();
    } else if constexpr (QorRecord<T>) {
        return Type::Record;
    } else {
        static_assert(QorUnsupported<T>, "this field type cannot be stored; see QorBinaryTraits.h");
        return Type::Bool;
    }
}

}  // namespace QorFramework
