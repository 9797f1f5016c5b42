/*
 * Turns a time fraction into an eased fraction. EvaluateEase settles both ends itself, so Evaluate
 * only sees fractions strictly between 0 and 1; it picks the formula by ease and leans on
 * OutBounce and ElasticShape where a curve has several pieces or derived constants. The curves are
 * computed in double and narrowed to float at the end. EaseFromInt stands apart and filters stored
 * numbers before they become an Ease.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace Engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The unknown-ease error is written once per run; a statics reset lets the next run report it.
bool& UnknownEaseReported() {
    static bool reported = false;
    // The initializer runs on the first call only, so the reset is registered once however often
    // the flag is read.
    static const bool registered = (Statics::Register([] { reported = false; }), true);
    (void)registered;
    return reported;
}

// Four parabolas of equal steepness, each centred on the value subtracted from t, with the added
// constant as its lowest point. They have to meet at the limits: at t = 1/2.75 the first gives 1,
// and the second gives 0.25 + 0.75 = 1.
double OutBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

struct Elastic {
    double amplitude, period, shift;
};

// Picks the shift so that amplitude * sin(shift * 2 * pi / period) is 1, which makes the wave
// cancel the change exactly where the curve begins. Amplitude 2 with period 0.3 gives asin(0.5) =
// pi/6 and a shift of 0.025. An amplitude of at least 1 keeps asin in its domain.
Elastic ElasticShape(const EaseShape& shape, double defaultPeriod) {
    double p = shape.period > 0 ? shape.period : defaultPeriod;
    // Penner: an amplitude below the change is raised to it, and the wave then starts at its node.
    if (shape.amplitude < 1) return {1, p, p / 4};
    double a = shape.amplitude;
    return {a, p, p / (2 * kPi) * std::asin(1 / a)};
}

double Evaluate(Ease ease, double t, const EaseShape& shape) {
    const double s = shape.overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // The InOut curves double t and split at 1: the first half is the In curve at half
            // height, the second its mirror image. Here t = 0.75 becomes 1.5, then 0.5, and gives
            // 0.875.
            t *= 2;
            if (t < 1) return 0.5 * t * t;
            t -= 1;
            return -0.5 * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t;
            t -= 2;
            return -0.5 * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t * t * t + 2);
        case Ease::InExpo:
            // This never reaches 0 by itself: near t = 0 it is still about 0.001. The exact ends
            // come from EvaluateEase, as they do for OutExpo near 1.
            return std::pow(2.0, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            t *= 2;
            if (t < 1) return 0.5 * std::pow(2.0, 10 * (t - 1));
            return 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5 * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            Elastic e = ElasticShape(shape, 0.3);
            t -= 1;
            return -(e.amplitude * std::pow(2.0, 10 * t) * std::sin((t - e.shift) * 2 * kPi / e.period));
        }
        case Ease::OutElastic: {
            Elastic e = ElasticShape(shape, 0.3);
            return e.amplitude * std::pow(2.0, -10 * t) * std::sin((t - e.shift) * 2 * kPi / e.period) + 1;
        }
        case Ease::InOutElastic: {
            Elastic e = ElasticShape(shape, 0.3 * 1.5);
            // Maps t to -1..1 so that the envelope peaks in the middle. At 0 the wave is -1 and
            // both branches give 0.5, so the halves join.
            t = t * 2 - 1;
            double wave = e.amplitude * std::sin((t - e.shift) * 2 * kPi / e.period);
            if (t < 0) return -0.5 * std::pow(2.0, 10 * t) * wave;
            return 0.5 * std::pow(2.0, -10 * t) * wave + 1;
        }
        case Ease::InBack:
            // Negative until t passes s / (s + 1), about 0.63 with the default overshoot; that is
            // the pull back before the move.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            double k = s * 1.525;
            t *= 2;
            if (t < 1) return 0.5 * (t * t * ((k + 1) * t - k));
            t -= 2;
            return 0.5 * (t * t * ((k + 1) * t + k) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5) return 0.5 * (1 - OutBounce(1 - 2 * t));
            return 0.5 * OutBounce(2 * t - 1) + 0.5;
    }
    // Each case above returns, so only a value that matches no enumerator gets here.
    if (!UnknownEaseReported()) {
        UnknownEaseReported() = true;
        Log::Error("tween: unknown ease " + std::to_string(static_cast<int>(ease)) + ", using Linear");
    }
    return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t, const EaseShape& shape) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    // The result is not clamped: Back and Elastic curves may leave 0..1, and callers have to cope
    // with that.
    return static_cast<float>(Evaluate(ease, t, shape));
}

// The range is checked before the cast. A stored 0 is in range and gives Unset silently, while -1
// or 32 logs on every call.
Ease EaseFromInt(int value) {
    if (value >= static_cast<int>(Ease::Unset) && value <= static_cast<int>(kLastEase))
        return static_cast<Ease>(value);
    Log::Warning("tween: ease number " + std::to_string(value) + " is not an ease, using the default");
    return Ease::Unset;
}

}  // namespace Engine
