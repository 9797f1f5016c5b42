#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// What a deferred routine waits for before it runs its action.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;

    static Wait NextFrame() { return {Kind::NextFrame, 0, {}}; }
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0, {}}; }
    static Wait FixedStep() { return {Kind::FixedStep, 0, {}}; }
    static Wait Seconds(double s) { return {Kind::Seconds, s, {}}; }
    static Wait RealSeconds(double s) { return {Kind::RealSeconds, s, {}}; }
    static Wait Until(std::function<bool()> p) { return {Kind::Until, 0, std::move(p)}; }
};

// Names one started routine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
