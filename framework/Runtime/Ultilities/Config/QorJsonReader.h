/*
 * Reads JSON into typed fields by a recursive walk. Read checks the root and calls ReadFields,
 * which runs the target's Fields with the reader itself as the visitor. Each call made there lands
 * in operator(), which looks the name up in the current object and sends the value to ReadValue.
 * That picks a branch by the field's type at compile time and goes back to ReadFields for nested
 * types that list their fields. _object and _path hold the current place in the walk.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/Runtime/Ultilities/Config/QorEnumRange.h"

namespace QorFramework {

// Fills an object from JSON by field name, through the same field list the storage uses:
//
//   template <class A>
//   void Fields(A& a) { a("stoneAnimationMoveDuration", _stoneAnimationMoveDuration); ... }
//
// A field missing from the JSON keeps its default. A field whose JSON has the wrong kind keeps its
// default too, and is logged with the source and the field's path; the rest still load. Fields
// may be bool, integers, floats, std::string, enums (as their integer, within their
// QorEnumRange), std::vector,
// std::map<std::string, ...>, std::optional, std::unique_ptr, other field-listing types, and any
// type nlohmann-json can read itself (a from_json or an adl_serializer).
class QorJsonReader {
public:
    // Keeps the address of json, not a copy, so the document must outlive the reader.
    QorJsonReader(const nlohmann::json& json, std::string source)
        : _json(&json), _source(std::move(source)) {}

    // False (logged) when the JSON is not an object; otherwise the fields found are filled.
    template <class T>
    bool Read(T& target) {
        if (!_json->is_object()) {
            Problem("", std::string("expected an object, found ") + _json->type_name());
            return false;
        }
        // True says that the root was an object, not that every field in it was good.
        ReadFields(*_json, target, "");
        return true;
    }

    // Whether T lists its fields.
    template <class T>
    static constexpr bool ListsFields = requires(T& t, QorJsonReader& r) {
        t.Fields(r);
    };

    // The visitor call, for one field of the object being read.
    template <class U>
    void operator()(const char* name, U& field) {
        // Works only from inside Fields: ReadFields sets _object, which is null outside a read.
        auto it = _object->find(name);
        if (it == _object->end()) return;
        // The result is not used, so a bad field does not stop the ones after it. Within
        // "_distance" the field "x" gets the path "_distance.x".
        ReadValue(*it, field, _path.empty() ? std::string(name) : _path + "." + name);
    }

private:
    template <class T>
    void ReadFields(const nlohmann::json& object, T& target, const std::string& path) {
        // Nested types come back through this same reader, so the outer place is saved and
        // restored; otherwise the outer type's remaining fields would be looked up in the nested
        // object.
        const nlohmann::json* outerObject = std::exchange(_object, &object);
        std::string outerPath = std::exchange(_path, path);
        target.Fields(*this);
        _object = outerObject;
        _path = std::move(outerPath);
    }

    // False means that out is unchanged, as each branch assigns only after its checks. The order
    // of branches matters: bool is also an integral type and must be matched first, and a type
    // that lists its fields is read that way even if it has an adl_serializer.
    template <class U>
    bool ReadValue(const nlohmann::json& j, U& out, const std::string& path) {
        if constexpr (std::is_same_v<U, bool>) {
            if (!j.is_boolean()) return Mismatch(path, "a boolean", j);
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<U>) {
            // A number written 3.0 is parsed as a float and refused here; 3 passes.
            if (!j.is_number_integer()) return Mismatch(path, "an integer", j);
            // Checked before get, which converts with a plain cast: 300 would become 44 in an
            // unsigned 8-bit field.
            if (!FitsIn<U>(j))
                return Problem(path, "the number " + j.dump() + " is out of range; keeps its default");
            out = j.get<U>();
        } else if constexpr (std::is_floating_point_v<U>) {
            if (!j.is_number()) return Mismatch(path, "a number", j);
            out = j.get<U>();
        } else if constexpr (std::is_enum_v<U>) {
            static_assert(requires { QorEnumRange<U>::last; },
                          "an enum read from JSON needs its QorEnumRange (QorEnumRange.h)");
            using Raw = std::underlying_type_t<U>;
            // Going through the underlying integer applies the kind and size checks above first.
            // For AudioType, 0 and 1 then pass and 2 is refused.
            Raw raw{};
            if (!ReadValue(j, raw, path)) return false;
            if (raw < static_cast<Raw>(QorEnumRange<U>::first) || raw > static_cast<Raw>(QorEnumRange<U>::last))
                return Problem(path, "the number " + j.dump() + " names no value (" +
                                         std::to_string(static_cast<Raw>(QorEnumRange<U>::first)) + " to " +
                                         std::to_string(static_cast<Raw>(QorEnumRange<U>::last)) +
                                         "); keeps its default");
            out = static_cast<U>(raw);
        } else if constexpr (std::is_same_v<U, std::string>) {
            if (!j.is_string()) return Mismatch(path, "a string", j);
            out = j.get<std::string>();
        } else if constexpr (IsVector<U>::value) {
            if (!j.is_array()) return Mismatch(path, "an array", j);
            // Filled aside, so one bad element leaves the whole field at its default: for
            // integers, [1, "a", 3] fails at index 1. On success the default's elements are
            // replaced, not added to.
            U items;
            for (size_t i = 0; i < j.size(); ++i) {
                typename U::value_type item{};
                if (!ReadValue(j[i], item, path + "[" + std::to_string(i) + "]")) return false;
                items.push_back(std::move(item));
            }
            out = std::move(items);
        } else if constexpr (IsStringMap<U>::value) {
            if (!j.is_object()) return Mismatch(path, "an object", j);
            // As with arrays, the map is replaced whole or left alone.
            U items;
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename U::mapped_type item{};
                if (!ReadValue(it.value(), item, path + "." + it.key())) return false;
                items.emplace(it.key(), std::move(item));
            }
            out = std::move(items);
        } else if constexpr (IsOptional<U>::value) {
            // An explicit null clears the field and counts as success, unlike a missing name,
            // which keeps the default.
            if (j.is_null()) {
                out.reset();
                return true;
            }
            // Starts from a new value, so fields missing from a nested object take the type's
            // defaults, not what out held before.
            typename IsOptional<U>::Inner inner{};
            if (!ReadValue(j, inner, path)) return false;
            out = std::move(inner);
        } else if constexpr (IsUniquePtr<U>::value) {
            if (j.is_null()) {
                out.reset();
                return true;
            }
            auto inner = std::make_unique<typename U::element_type>();
            if (!ReadValue(j, *inner, path)) return false;
            out = std::move(inner);
        } else if constexpr (ListsFields<U>) {
            if (!j.is_object()) return Mismatch(path, "an object", j);
            // Fills out in place, so missing fields keep what it already holds: a vector starting
            // at (1, 10) and given {"y": 20} ends at (1, 20).
            ReadFields(j, out, path);
        } else if constexpr (requires { nlohmann::adl_serializer<U>::from_json(j, out); }) {
            try {
                // A from_json that throws halfway spoils this copy and not the field.
                U value = out;
                nlohmann::adl_serializer<U>::from_json(j, value);
                out = std::move(value);
            } catch (const nlohmann::json::exception& e) {
                return Problem(path, std::string(e.what()) + "; keeps its default");
            }
        } else {
            static_assert(Unsupported<U>, "this field type cannot be read from JSON; see QorJsonReader.h");
        }
        return true;
    }

    template <class U>
    static bool FitsIn(const nlohmann::json& j) {
        // Large values must be compared unsigned: those above the signed 64-bit maximum would not
        // survive the int64 read below.
        if (j.is_number_unsigned())
            return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<U>::max());
        auto v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<U>) {
            // The sign is tested before the cast, which would turn -1 into the largest 64-bit
            // value and let it pass for a 64-bit U.
            return v >= 0 &&
                   static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<U>::max());
        } else {
            return v >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
                   v <= static_cast<std::int64_t>(std::numeric_limits<U>::max());
        }
    }

    // Passes on Problem's false, so ReadValue can log and fail in one return.
    bool Mismatch(const std::string& path, const char* expected, const nlohmann::json& j) {
        return Problem(
            path, std::string("expected ") + expected + ", found " + j.type_name() + "; keeps its default");
    }
    // Logged in every build: configuration files are edited by hand, also for released games.
    bool Problem(const std::string& path, const std::string& what) {
        Engine::Log::Warning(_source + ": " + (path.empty() ? "" : "field '" + path + "': ") + what);
        return false;
    }

    // Depends on its parameter so that the static_assert fires only when ReadValue is instantiated
    // for such a type.
    template <class>
    static constexpr bool Unsupported = false;
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    // Only std::string keys match, as JSON names are strings; other maps fall through to the later
    // branches.
    template <class T>
    struct IsStringMap : std::false_type {};
    template <class V, class C, class A>
    struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {
        using Inner = T;
    };
    template <class T>
    struct IsUniquePtr : std::false_type {};
    // Matches only the default deleter, which is what make_unique yields in ReadValue.
    template <class T>
    struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

    const nlohmann::json* _json;
    // Points into the document while a read is under way.
    const nlohmann::json* _object = nullptr;
    std::string _source;
    // Path of _object, empty at the root; field names are appended to it for the log.
    std::string _path;
};

}  // namespace QorFramework
