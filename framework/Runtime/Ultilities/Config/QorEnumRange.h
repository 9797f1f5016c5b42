#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace QorFramework {

// The numbers an enum read from a configuration file may hold: every value from `first` to
// `last`. The reader refuses any other number, naming the file and the field, so a typo in a
// tuning file never turns into a value the code does not know. Specialise it beside every enum
// a configuration holds.
template <class E>
struct QorEnumRange;

template <class E, E First, E Last>
struct QorEnumSpan {
    static constexpr E first = First;
    static constexpr E last = Last;
};

template <>
struct QorEnumRange<Engine::Ease> : QorEnumSpan<Engine::Ease, Engine::Ease::Unset, Engine::kLastEase> {};
template <>
struct QorEnumRange<Engine::LoopType>
    : QorEnumSpan<Engine::LoopType, Engine::LoopType::Restart, Engine::LoopType::Incremental> {};
template <>
struct QorEnumRange<Engine::UpdateType>
    : QorEnumSpan<Engine::UpdateType, Engine::UpdateType::Normal, Engine::UpdateType::Fixed> {};
template <>
struct QorEnumRange<Engine::RotateMode>
    : QorEnumSpan<Engine::RotateMode, Engine::RotateMode::Shortest, Engine::RotateMode::Beyond360> {};
template <>
struct QorEnumRange<Engine::PathType>
    : QorEnumSpan<Engine::PathType, Engine::PathType::Linear, Engine::PathType::CubicBezier> {};

}  // namespace QorFramework
