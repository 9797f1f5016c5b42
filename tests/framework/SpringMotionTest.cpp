/*
 * Checks a damped spring step against a numerical solution of the same equation and against
 * properties the motion must have. One set of damping regimes runs through three tests: a single
 * step against the reference, many short steps against a long one, and vectors against plain
 * numbers. The other tests cover frequencies too low to move anything, and overshoot. Position and
 * velocity belong to the caller and are updated in place, so repeated calls continue the motion.
 */
#include "framework/Runtime/Diagnostics/SpringMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using QorFramework::SpringMotion;

namespace {

struct SpringCase {
    const char* name;
    float angularFrequency;
    float dampingRatio;
};

// Reference: x'' = -2 zeta omega x' - omega^2 x, integrated in double with small RK4 steps.
void Integrate(double& x, double& v, double omega, double zeta, double seconds) {
    // Negative inputs count as zero here. The NegativeDampingIsNone case relies on it: a ratio of
    // -1 becomes 0 and the reference swings undamped.
    omega = std::max(omega, 0.0);
    zeta = std::max(zeta, 0.0);
    const int steps = 20000;
    // For the longest span, 1.5 s, h is 0.000075 s, which keeps the reference error far below the
    // test tolerances.
    const double h = seconds / steps;
    auto acc = [&](double px, double pv) { return -2 * zeta * omega * pv - omega * omega * px; };
    for (int i = 0; i < steps; ++i) {
        // Slopes are taken at the start, twice at the midpoint and at the end, then weighted 1, 2,
        // 2, 1. The slope of x is the velocity estimate at that point, hence v + h / 2 * k1v for
        // k2x.
        double k1x = v, k1v = acc(x, v);
        double k2x = v + h / 2 * k1v, k2v = acc(x + h / 2 * k1x, v + h / 2 * k1v);
        double k3x = v + h / 2 * k2v, k3v = acc(x + h / 2 * k2x, v + h / 2 * k2v);
        double k4x = v + h * k3v, k4v = acc(x + h * k3x, v + h * k3v);
        x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }
}

class SpringMotionRegimes : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SpringMotionRegimes, OneStepMatchesTheEquationOfMotion) {
    const SpringCase& c = GetParam();
    const float equilibrium = 2;
    for (float seconds : {0.05f, 0.4f, 1.5f}) {
        float x = 3.5f, v = -1.25f;
        // The reference works with the offset from equilibrium, 3.5 - 2 = 1.5, so equilibrium is
        // added back before comparing.
        double rx = 3.5 - equilibrium, rv = -1.25;
        SpringMotion::CalcDampedSimpleHarmonicMotion(x, v, equilibrium, seconds, c.angularFrequency,
                                                     c.dampingRatio);
        Integrate(rx, rv, c.angularFrequency, c.dampingRatio, seconds);
        EXPECT_NEAR(x, rx + equilibrium, 2e-3) << "after " << seconds << " s";
        // Velocity errors grow with the frequency, so the tolerance does too: at 10 it is 0.02.
        EXPECT_NEAR(v, rv, 2e-3 * std::max(1.0f, c.angularFrequency)) << "after " << seconds << " s";
    }
}

TEST_P(SpringMotionRegimes, ManySmallStepsEqualOneLongStep) {
    const SpringCase& c = GetParam();
    float x1 = -1, v1 = 4, x2 = -1, v2 = 4;
    // Thirty steps of 1/60 s cover the same half second as the single call below.
    for (int i = 0; i < 30; ++i)
        SpringMotion::CalcDampedSimpleHarmonicMotion(x1, v1, 0.5f, 1.0f / 60, c.angularFrequency,
                                                     c.dampingRatio);
    SpringMotion::CalcDampedSimpleHarmonicMotion(x2, v2, 0.5f, 0.5f, c.angularFrequency, c.dampingRatio);
    EXPECT_NEAR(x1, x2, 1e-3);
    EXPECT_NEAR(v1, v2, 1e-2);
}

TEST_P(SpringMotionRegimes, VectorsMoveEachComponentLikeANumber) {
    const SpringCase& c = GetParam();
    Engine::Vector3 p3{1, -2, 3}, v3{0.5f, 0, -1}, target3{0, 1, 2};
    Engine::Vector2 p2{1, -2}, v2{0.5f, 0};
    SpringMotion::CalcDampedSimpleHarmonicMotion(p3, v3, target3, 0.3f, c.angularFrequency, c.dampingRatio);
    SpringMotion::CalcDampedSimpleHarmonicMotion(p2, v2, Engine::Vector2{0, 1}, 0.3f, c.angularFrequency,
                                                 c.dampingRatio);
    // Rows are x, y and z; columns are position, velocity and target, and must match p3, v3 and
    // target3 above.
    const float start[3][3] = {{1, 0.5f, 0}, {-2, 0, 1}, {3, -1, 2}};
    const float got[3][2] = {{p3.x, v3.x}, {p3.y, v3.y}, {p3.z, v3.z}};
    for (int i = 0; i < 3; ++i) {
        float x = start[i][0], v = start[i][1];
        SpringMotion::CalcDampedSimpleHarmonicMotion(x, v, start[i][2], 0.3f, c.angularFrequency,
                                                     c.dampingRatio);
        EXPECT_FLOAT_EQ(got[i][0], x);
        EXPECT_FLOAT_EQ(got[i][1], v);
    }
    // The 2D start and target equal the x and y of the 3D ones, so p3, already checked in the
    // loop, serves as the reference.
    EXPECT_FLOAT_EQ(p2.x, p3.x);
    EXPECT_FLOAT_EQ(p2.y, p3.y);
    EXPECT_FLOAT_EQ(v2.y, v3.y);
}

// NearlyCritical probes the edge between formulas: the textbook under-damped solution divides by 5
// * sqrt(1 - 0.99995^2), about 0.05, where rounding errors swell.
INSTANTIATE_TEST_SUITE_P(SpringMotion, SpringMotionRegimes,
                         ::testing::Values(SpringCase{"Undamped", 6, 0}, SpringCase{"UnderDamped", 8, 0.3f},
                                           SpringCase{"NearlyCritical", 5, 0.99995f},
                                           SpringCase{"CriticallyDamped", 10, 1},
                                           SpringCase{"OverDamped", 4, 2.5f},
                                           SpringCase{"NegativeDampingIsNone", 6, -1}),
                         [](const auto& info) { return info.param.name; });

TEST(SpringMotion, WithoutAFrequencyNothingMoves) {
    // Zero, a tiny positive value and a negative one must leave the state exactly as it was. Even
    // the velocity of -2 is not applied over the second.
    for (float omega : {0.0f, 0.00009f, -3.0f}) {
        float x = 4, v = -2;
        SpringMotion::CalcDampedSimpleHarmonicMotion(x, v, 0, 1, omega, 0.5f);
        EXPECT_EQ(x, 4);
        EXPECT_EQ(v, -2);
    }
}

// Released from rest at offset 1, sampled every frame for four seconds.
float Lowest(float dampingRatio, bool* monotonic) {
    float x = 1, v = 0, lowest = 1, last = 1;
    *monotonic = true;
    for (int i = 0; i < 240; ++i) {
        SpringMotion::CalcDampedSimpleHarmonicMotion(x, v, 0, 1.0f / 60, 10, dampingRatio);
        // The margin keeps float rounding near zero from counting as a rise.
        if (x > last + 1e-7f) *monotonic = false;
        last = x;
        lowest = std::min(lowest, x);
    }
    // At a ratio of 0.2 the swing has shrunk to about e^-8, or 0.0003, after four seconds, which
    // is inside the tolerance.
    EXPECT_NEAR(x, 0, 1e-3);
    return lowest;
}

TEST(SpringMotion, CriticalDampingSettlesWithoutOvershootAndUnderDampingOvershoots) {
    bool monotonic = false;
    EXPECT_GE(Lowest(1, &monotonic), 0);
    EXPECT_TRUE(monotonic);
    // The first swing past zero reaches about -0.53 in theory, so -0.1 leaves plenty of room.
    EXPECT_LT(Lowest(0.2f, &monotonic), -0.1f);
    EXPECT_FALSE(monotonic);
}

}  // namespace
