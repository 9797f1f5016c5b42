/*
 * Compares the engine's easing function with reference equations written in begin, change and
 * duration form. Each table row pairs an ease with a reference and optional shape values; the
 * parameterised test samples both at fixed times and scales the engine's normalised result to the
 * same begin and change. The helpers at the top build the longer references, and the short ones
 * are lambdas in the table. Two closing tests pin the integer values of the enum and the handling
 * of numbers outside it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

// Penner's easing equations in their original form: time t, begin b, change c, duration d.
constexpr double PI = 3.14159265358979323846;
using Penner = std::function<double(double t, double b, double c, double d)>;

// Four parabolas on a time axis cut at 1, 2 and 2.5 parts of 2.75. As 7.5625 is 2.75 squared, each
// arc reaches exactly 1 where it meets the next. For t = 2 of 4, the time is 0.5 and the second
// arc applies: 0.015625 + 0.75 = 0.765625 of the change.
double OutBounceRef(double t, double b, double c, double d) {
    t /= d;
    if (t < (1 / 2.75)) return c * (7.5625 * t * t) + b;
    if (t < (2 / 2.75)) {
        // Moves time to the middle of this arc, its lowest point, so the square is zero there and
        // the constant added below is the depth of the bounce.
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + .75) + b;
    }
    if (t < (2.5 / 2.75)) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + .9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + .984375) + b;
}
// Runs the out-bounce backwards in time and takes it from the full change. The inner call gets a
// begin of 0 because b is added here; passing b through would cancel it out.
double InBounceRef(double t, double b, double c, double d) {
    return c - OutBounceRef(d - t, 0, c, d) + b;
}

// Penner's amplitude `a` and period `p` are in the units of the change and the duration.
double ElasticShift(double& a, double& p, double c, double defaultPeriod) {
    // A period of 0 stands for "not given". Both a and p are references, so the caller goes on to
    // use the values settled here.
    if (!p) p = defaultPeriod;
    // An amplitude smaller than the change cannot reach the target, as the arcsine below needs c /
    // a within 1. It is raised to the change, and the shift becomes a quarter period, which is
    // what the general formula gives for asin(1).
    if (a < std::fabs(c)) {
        a = c;
        return p / 4;
    }
    // For change 3, amplitude 6 and period 1, asin(0.5) is a twelfth of a turn, so the shift is
    // 1/12.
    return p / (2 * PI) * std::asin(c / a);
}
Penner InElasticRef(double a0, double p0) {
    return [a0, p0](double t, double b, double c, double d) {
        // The curve does not quite reach zero here: with the default shape, change 3 and duration
        // 4, it would start about 0.0015 below b, well outside the test's tolerance.
        if (t == 0) return b;
        t /= d;
        if (t == 1) return b + c;
        // Fresh copies on every call, because the shift helper writes to them and the captured
        // values have to stay as given for the next sample.
        double a = a0, p = p0;
        double s = ElasticShift(a, p, c, d * .3);
        // Time now runs from -1 to 0, so the power of two grows from 1/1024 to 1 and the swing
        // widens towards the end.
        t -= 1;
        return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    };
}
// The mirror of the in-elastic: the swing is widest at the start and decays around b + c. Here it
// is the end that needs its own return, since 1/1024 of the amplitude may be left over.
Penner OutElasticRef(double a0, double p0) {
    return [a0, p0](double t, double b, double c, double d) {
        if (t == 0) return b;
        t /= d;
        if (t == 1) return b + c;
        double a = a0, p = p0;
        double s = ElasticShift(a, p, c, d * .3);
        return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
    };
}
Penner InOutElasticRef(double a0, double p0) {
    return [a0, p0](double t, double b, double c, double d) {
        if (t == 0) return b;
        // Time is measured in halves, so it runs from 0 to 2, the end test compares with 2 and the
        // halves meet at 1.
        t /= d / 2;
        if (t == 2) return b + c;
        double a = a0, p = p0;
        // The default period is longer than in the one-sided forms: 0.45 of the duration, or 1.8
        // for a duration of 4.
        double s = ElasticShift(a, p, c, d * (.3 * 1.5));
        if (t < 1) {
            t -= 1;
            return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
        }
        t -= 1;
        // Where the halves meet, the sine term is -c / a, so half the swing plus c leaves c / 2,
        // the value the first half ends on.
        return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * .5 + c + b;
    };
}
Penner InBackRef(double s) {
    return [s](double t, double b, double c, double d) {
        t /= d;
        // The bracket is negative until t reaches s / (s + 1), which makes the curve dip below b
        // first. At t = 1 it is exactly 1, so the end is met for any overshoot.
        return c * t * t * ((s + 1) * t - s) + b;
    };
}
Penner OutBackRef(double s) {
    return [s](double t, double b, double c, double d) {
        // Shifting time to run from -1 to 0 lets the same cubic pass b + c and come back to it at
        // 0.
        t = t / d - 1;
        return c * (t * t * ((s + 1) * t + s) + 1) + b;
    };
}
Penner InOutBackRef(double s) {
    return [s](double t, double b, double c, double d) {
        // The overshoot is enlarged in here, so callers pass the plain value: 1.70158 is used as
        // about 2.595.
        double k = s * 1.525;
        t /= d / 2;
        if (t < 1) return c / 2 * (t * t * ((k + 1) * t - k)) + b;
        // At the join t becomes -1 and the bracket gives 1 whatever k is, so both halves meet at c
        // / 2.
        t -= 2;
        return c / 2 * (t * t * ((k + 1) * t + k) + 2) + b;
    };
}

// One row of the table. The name becomes part of the test's name, so it must be unique and use
// only characters GoogleTest accepts there.
struct EaseCase {
    const char* name;
    Ease ease;
    // Works in the units of the test's change and duration, so shape values have to be scaled for
    // it: amplitude 1.5 and period 0.4 become 4.5 and 1.6.
    Penner reference;
    EaseShape shape = {};
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

// None of these is 0 or 1, so a reference that forgot to add b, multiply by c or divide by d would
// not match by accident.
const double kB = 2, kC = 3, kD = 4;
// Includes the start, the exact middle and the end, where formulas switch branch or return early.
// As fractions of the duration, the times also land in all four arcs of the out-bounce.
const std::vector<double> kSamples = {0, 0.1, 0.4, 1, 1.3, 1.7, 2, 2.2, 2.9, 3.3, 3.6, 3.95, 4};

class EaseFormulas : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseFormulas, MatchPennerAtSamplePoints) {
    const EaseCase& c = GetParam();
    for (double t : kSamples) {
        double expected = c.reference(t, kB, kC, kD);
        // The engine sees only the fraction of time and returns the fraction of the change. InQuad
        // at t = 1 gets 0.25 and gives 0.0625, which becomes 2 + 3 * 0.0625 = 2.1875.
        double actual = kB + kC * EvaluateEase(c.ease, static_cast<float>(t / kD), c.shape);
        // The engine takes its time as a float while the references work in doubles, so the
        // tolerance leaves room for rounding.
        EXPECT_NEAR(actual, expected, 2e-5) << c.name << " at t = " << t;
    }
}

// The plain Back rows leave their shape at its default, so they also hold the engine's default
// overshoot to this value.
const double S = 1.70158;

INSTANTIATE_TEST_SUITE_P(Engine, EaseFormulas,
                         ::testing::
                             Values(EaseCase{"Unset_IsOutQuad", Ease::Unset,
                                             [](double t, double b, double c, double d) {
                                                 t /= d;
                                                 // The same equation as the OutQuad row, so an unset
                                                 // ease has to behave as OutQuad and not as linear.
                                                 return -c * t * (t - 2) + b;
                                             }},
                                    EaseCase{
                                        "Linear", Ease::Linear,
                                        [](double t, double b, double c, double d) { return c * t / d + b; }},
                                    EaseCase{"InSine", Ease::InSine,
                                             [](double t, double b, double c, double d) {
                                                 // The cosine falls from 1 to 0 over a quarter wave,
                                                 // so adding c back makes the curve rise from b to b
                                                 // + c.
                                                 return -c * std::cos(t / d * (PI / 2)) + c + b;
                                             }},
                                    EaseCase{"OutSine", Ease::OutSine,
                                             [](double t, double b, double c, double d) {
                                                 return c * std::sin(t / d * (PI / 2)) + b;
                                             }},
                                    EaseCase{"InOutSine", Ease::InOutSine,
                                             [](double t, double b, double c, double d) {
                                                 // Half a wave takes the cosine from 1 to -1; less 1
                                                 // and times -c / 2, that is 0 to c.
                                                 return -c / 2 * (std::cos(PI * t / d) - 1) + b;
                                             }},
                                    EaseCase{"InQuad", Ease::InQuad,
                                             [](double t, double b, double c, double d) {
                                                 t /= d;
                                                 return c * t * t + b;
                                             }},
                                    EaseCase{"OutQuad", Ease::OutQuad,
                                             [](double t, double b, double c, double d) {
                                                 t /= d;
                                                 return -c * t * (t - 2) + b;
                                             }},
                                    EaseCase{"InOutQuad", Ease::InOutQuad,
                                             [](double t, double b, double c, double d) {
                                                 // Dividing by half the duration makes time run from
                                                 // 0 to 2, with one unit for each half. The other
                                                 // two-sided rows use the same scale.
                                                 t /= d / 2;
                                                 if (t < 1) return c / 2 * t * t + b;
                                                 t -= 1;
                                                 // At the join t is 0 and this gives c / 2, matching
                                                 // the first half; at t = 1 it gives c.
                                                 return -c / 2 * (t * (t - 2) - 1) + b;
                                             }},
                                    EaseCase{"InCubic", Ease::InCubic,
                                             [](double t, double b, double c, double d) {
                                                 t /= d;
                                                 return c * t * t * t + b;
                                             }},
                                    EaseCase{"OutCubic", Ease::OutCubic,
                                             [](double t, double b, double c, double d) {
                                                 // The out form is the in form seen from the end:
                                                 // time runs from -1 to 0 and the added 1 lifts the
                                                 // cube from -1..0 to 0..1.
                                                 t = t / d - 1;
                                                 return c * (t * t * t + 1) + b;
                                             }},
                                    EaseCase{"InOutCubic", Ease::InOutCubic,
                                             [](double t, double b, double c, double d) {
                                                 t /= d / 2;
                                                 if (t < 1) return c / 2 * t * t * t + b;
                                                 // Two is taken off, not one, so the second half also
                                                 // runs from -1 to 0 and ends with a cube of 0,
                                                 // leaving c / 2 * 2.
                                                 t -= 2;
                                                 return c / 2 * (t * t * t + 2) + b;
                                             }},
                                    EaseCase{"InQuart", Ease::InQuart,
                                             [](double t, double b, double c, double d) {
                                                 t /= d;
                                                 return c * t * t * t * t + b;
                                             }},
                                    EaseCase{"OutQuart", Ease::OutQuart,
                                             [](double t, double b, double c, double d) {
                                                 t = t / d - 1;
                                                 // An even power loses the sign of the negative time,
                                                 // so the change is negated and 1 subtracted, where
                                                 // the cubic and quintic rows add it.
                                                 return -c * (t * t * t * t - 1) + b;
                                             }},
                                    EaseCase{"InOutQuart", Ease::InOutQuart,
                                             [](double t, double b, double c, double d) {
                                                 t /= d / 2;
                                                 if (t < 1) return c / 2 * t * t * t * t + b;
                                                 t -= 2;
                                                 return -c / 2 * (t * t * t * t - 2) + b;
                                             }},
                                    EaseCase{"InQuint", Ease::InQuint,
                                             [](double t, double b, double c, double d) {
                                                 t /= d;
                                                 return c * t * t * t * t * t + b;
                                             }},
                                    EaseCase{"OutQuint", Ease::OutQuint,
                                             [](double t, double b, double c, double d) {
                                                 t = t / d - 1;
                                                 return c * (t * t * t * t * t + 1) + b;
                                             }},
                                    EaseCase{"InOutQuint", Ease::InOutQuint,
                                             [](double t, double b, double c, double d) {
                                                 t /= d / 2;
                                                 if (t < 1) return c / 2 * t * t * t * t * t + b;
                                                 t -= 2;
                                                 return c / 2 * (t * t * t * t * t + 2) + b;
                                             }},
                                    EaseCase{"InExpo", Ease::InExpo,
                                             [](double t, double b, double c, double d) {
                                                 // The power is still 1/1024 at the start, which
                                                 // would put the curve about 0.003 above b for a
                                                 // change of 3, so the start is returned directly.
                                                 return (t == 0) ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
                                             }},
                                    EaseCase{"OutExpo", Ease::OutExpo,
                                             [](double t, double b, double c, double d) {
                                                 // Here the end is what the power misses, by the same
                                                 // 1/1024 of the change. The exact comparison works
                                                 // because the last sample equals the duration.
                                                 return (t == d) ? b + c
                                                                 : c * (-std::pow(2, -10 * t / d) + 1) + b;
                                             }},
                                    EaseCase{"InOutExpo", Ease::InOutExpo,
                                             [](double t, double b, double c, double d) {
                                                 // Both ends need pinning, since each half falls
                                                 // short of its own end by 1/1024 of half the change.
                                                 if (t == 0) return b;
                                                 if (t == d) return b + c;
                                                 t /= d / 2;
                                                 if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
                                                 // Time restarts at 0 for the second half, where -1 +
                                                 // 2 gives c / 2 and joins the first.
                                                 t -= 1;
                                                 return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
                                             }},
                                    EaseCase{"InCirc", Ease::InCirc,
                                             [](double t, double b, double c, double d) {
                                                 t /= d;
                                                 // A quarter circle: time stays within 0 to 1, so the
                                                 // root never sees a negative number and reaches 0 at
                                                 // the end.
                                                 return -c * (std::sqrt(1 - t * t) - 1) + b;
                                             }},
                                    EaseCase{"OutCirc", Ease::OutCirc,
                                             [](double t, double b, double c, double d) {
                                                 t = t / d - 1;
                                                 return c * std::sqrt(1 - t * t) + b;
                                             }},
                                    EaseCase{"InOutCirc", Ease::InOutCirc,
                                             [](double t, double b, double c, double d) {
                                                 t /= d / 2;
                                                 if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
                                                 // From -1 to 0 the root climbs from 0 to 1, taking
                                                 // the second half from c / 2 to c.
                                                 t -= 2;
                                                 return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
                                             }},
                                    EaseCase{"InElastic", Ease::InElastic, InElasticRef(0, 0)},
                                    EaseCase{"OutElastic", Ease::OutElastic, OutElasticRef(0, 0)},
                                    EaseCase{"InOutElastic", Ease::InOutElastic, InOutElasticRef(0, 0)},
                                    // Amplitude and period are given relative to a change and duration of 1.
                                    EaseCase{"InElastic_Shaped", Ease::InElastic,
                                             InElasticRef(1.5 * kC, 0.4 * kD),
                                             EaseShape{EaseShape::kDefaultOvershoot, 1.5f, 0.4f}},
                                    EaseCase{"OutElastic_Shaped", Ease::OutElastic,
                                             OutElasticRef(2 * kC, 0.25 * kD),
                                             EaseShape{EaseShape::kDefaultOvershoot, 2, 0.25f}},
                                    EaseCase{"InOutElastic_Shaped", Ease::InOutElastic,
                                             InOutElasticRef(1.2 * kC, 0.5 * kD),
                                             EaseShape{EaseShape::kDefaultOvershoot, 1.2f, 0.5f}},
                                    EaseCase{"InBack", Ease::InBack, InBackRef(S)},
                                    EaseCase{"OutBack", Ease::OutBack, OutBackRef(S)},
                                    EaseCase{"InOutBack", Ease::InOutBack, InOutBackRef(S)},
                                    EaseCase{"OutBack_Overshoot3", Ease::OutBack, OutBackRef(3),
                                             EaseShape{3, 1, 0}},
                                    EaseCase{"InOutBack_Overshoot1", Ease::InOutBack, InOutBackRef(1),
                                             EaseShape{1, 1, 0}},
                                    EaseCase{"InBounce", Ease::InBounce, InBounceRef},
                                    EaseCase{"OutBounce", Ease::OutBounce, OutBounceRef},
                                    EaseCase{"InOutBounce", Ease::InOutBounce,
                                             [](double t, double b, double c, double d) {
                                                 // Each half plays a whole bounce at double speed and
                                                 // half height. They are called with a begin of 0 so
                                                 // that halving scales the change alone and b is
                                                 // added once.
                                                 if (t < d / 2) return InBounceRef(t * 2, 0, c, d) * .5 + b;
                                                 // At t = 2 of 4 the inner time is 0, so only c / 2 +
                                                 // b remains: 3.5 for the test's values.
                                                 return OutBounceRef(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
                                             }}),
                         [](const auto& info) { return std::string(info.param.name); });

// These integers are what EaseFromInt turns back into eases, so an enumerator inserted or moved
// would change the meaning of numbers already saved. The values checked are spread over the enum,
// so a shift in the middle shows up too.
TEST(Ease, NumbersAreThoseStoredInTuningFiles) {
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::OutSine), 3);
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
    EXPECT_EQ(static_cast<int>(Ease::InBack), 26);
    EXPECT_EQ(static_cast<int>(Ease::OutBack), 27);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
}

TEST(Ease, StoredNumbersOutsideTheEnumReadAsUnsetWithALog) {
    std::vector<std::string> logged;
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    EXPECT_EQ(EaseFromInt(27), Ease::OutBack);
    EXPECT_EQ(EaseFromInt(0), Ease::Unset);
    // Zero is a valid number that means Unset, so it must not log. The return value alone could
    // not tell it from a rejected number.
    EXPECT_TRUE(logged.empty());
    // InOutBounce is 31, which makes 32 the first number past the end; -1 tests the other side.
    EXPECT_EQ(EaseFromInt(32), Ease::Unset);
    EXPECT_EQ(EaseFromInt(-1), Ease::Unset);
    EXPECT_EQ(logged.size(), 2u);
    // A bad value that slipped through still evaluates to something sane.
    EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(99), 0.25f), 0.25f);
    // Put back last, while logged is still alive, because the sink holds a reference to it.
    Log::SetSink(previous);
}

}  // namespace
