#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"

// How the tuning files write engine values: a colour as {"r", "g", "b", "a"} in 0..1, a pair of
// ints as {"x", "y"}. A channel or component left out keeps the value the field had.
namespace nlohmann {

template <>
struct adl_serializer<Engine::Color> {
    static void from_json(const json& j, Engine::Color& c) {
        if (!j.is_object())
            throw json::type_error::create(302, "a colour is an object with r, g, b and a", &j);
        c.r = j.value("r", c.r);
        c.g = j.value("g", c.g);
        c.b = j.value("b", c.b);
        c.a = j.value("a", c.a);
    }
};

template <>
struct adl_serializer<Engine::Vector2Int> {
    static void from_json(const json& j, Engine::Vector2Int& v) {
        if (!j.is_object()) throw json::type_error::create(302, "a pair is an object with x and y", &j);
        v.x = j.value("x", v.x);
        v.y = j.value("y", v.y);
    }
};

}  // namespace nlohmann
