#pragma once

namespace Engine {

// Penner's easing curves. Tuning files store these numbers, so they never change.
enum class Ease : int {
    Unset = 0,  // the default ease (OutQuad unless changed through Tweens::defaultEase)
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

// The last ease there is; stored numbers above it name nothing.
inline constexpr Ease kLastEase = Ease::InOutBounce;

// The shape parameters of the Back and Elastic curves.
struct EaseShape {
    static constexpr float kDefaultOvershoot = 1.70158f;

    float overshoot = kDefaultOvershoot;  // Back
    float amplitude = 1;                  // Elastic; below 1 reads as 1
    float period = 0;                     // Elastic; 0 picks Penner's 0.3 (0.45 for InOut)
};

// The eased fraction for `t` in [0, 1] (clamped). Every curve gives exactly 0 at 0 and 1 at 1.
// Unset evaluates as OutQuad; a value outside the enum is logged and evaluates as Linear.
float EvaluateEase(Ease ease, float t, const EaseShape& shape = {});

// A stored ease number as an Ease. Numbers outside Unset..kLastEase are logged and read as Unset.
Ease EaseFromInt(int value);

}  // namespace Engine
