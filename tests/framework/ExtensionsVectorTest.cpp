/*
 * Checks the vector and colour helpers through tables of input and expected output, with no engine
 * or fixture. The tables lean on boundary values: angles next to a full turn, halves, negative
 * numbers and a float too large for a 32-bit int.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/Runtime/Extensions/Engine/ExtensionsColor.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsVector2.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsVector3.h"

using Engine::Vector2;
using Engine::Vector3;
using QorFramework::ExtensionsColor;
using QorFramework::ExtensionsVector2;
using QorFramework::ExtensionsVector3;

namespace {

// Up is 0 and right is 90. Directions to the left come out between 180 and 360: (-1, 1) is 45
// degrees left of up, so 360 - 45 = 315.
TEST(ExtensionsVector2, ToAngleIsClockwiseFromUpInZeroTo360) {
    const struct {
        Vector2 v;
        float degrees;
    } cases[] = {
        {{0, 1}, 0},    {{1, 0}, 90}, {{0, -1}, 180},     {{-1, 0}, 270},   {{1, 1}, 45}, {{-1, 1}, 315},
        {{3, -3}, 135}, {{0, 0}, 0},  {{-0.0f, -1}, 180}, {{-1e-7f, 1}, 0},  // just left of up: 360 - tiny
                                                                             // rounds to 360, reported as 0
    };
    for (const auto& c : cases) {
        float angle = ExtensionsVector2::ToAngle(c.v);
        EXPECT_NEAR(angle, c.degrees, 1e-4) << c.v.x << ", " << c.v.y;
        // The near check alone would let a tiny negative angle pass as 0. The range is half open:
        // 0 is allowed, 360 is not.
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 360);
    }
}

// Positive degrees turn the opposite way to ToAngle: (1, 0) has angle 90 there, and turned by 90
// it becomes (0, 1), whose angle is 0. Negate the sign when combining the two.
TEST(ExtensionsVector2, RotateTurnsCounterClockwise) {
    const struct {
        Vector2 v;
        float degrees;
        Vector2 expected;
    } cases[] = {
        {{1, 0}, 90, {0, 1}},
        {{0, 1}, 90, {-1, 0}},
        {{2, 0}, -90, {0, -2}},
        {{1, 2}, 360, {1, 2}},
        {{1, 0}, 45, {0.70710678f, 0.70710678f}},
        {{3, 4}, 180, {-3, -4}},
    };
    for (const auto& c : cases) {
        Vector2 r = ExtensionsVector2::Rotate(c.v, c.degrees);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5) << c.degrees;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5) << c.degrees;
        // The factor is pi / 180, so both forms must agree.
        EXPECT_EQ(r, ExtensionsVector2::RotateRadians(c.v, c.degrees * 0.017453292f));
    }
}

TEST(ExtensionsVector2, MultipliedByIsComponentWise) {
    EXPECT_EQ(ExtensionsVector2::MultipliedBy({2, -3}, {0.5f, 4}), Vector2(1, -12));
}

TEST(ExtensionsVector3, RoundingPerComponent) {
    const struct {
        // Halves go to the even neighbour: 2.5 to 2 but 3.5 to 4. Despite the function names the
        // results are floats, and 1e10 must come through unchanged, which a 32-bit int could not
        // hold.
        float v, round, floor, ceil;
    } cases[] = {
        {2.5f, 2, 2, 3},     {3.5f, 4, 3, 4},
        {-2.5f, -2, -3, -2}, {-3.5f, -4, -4, -3},
        {0.5f, 0, 0, 1},     {-0.5f, 0, -1, 0},
        {2.4999f, 2, 2, 3},  {2.6f, 3, 2, 3},
        {-7, -7, -7, -7},    {1e10f, 1e10f, 1e10f, 1e10f},
    };
    for (const auto& c : cases) {
        Vector3 v{c.v, -c.v, c.v};
        EXPECT_EQ(ExtensionsVector3::RoundToInt(v), Vector3(c.round, -c.round, c.round)) << c.v;
        // y is negated, which swaps the two directions: for 2.5 the floor of -2.5 is -3, the
        // negative of the ceiling 3.
        EXPECT_EQ(ExtensionsVector3::FloorToInt(v), Vector3(c.floor, -c.ceil, c.floor)) << c.v;
        EXPECT_EQ(ExtensionsVector3::CeilToInt(v), Vector3(c.ceil, -c.floor, c.ceil)) << c.v;
    }
    EXPECT_EQ(ExtensionsVector3::MultipliedBy({1, 2, 3}, {-1, 0.5f, 2}), Vector3(-1, 1, 6));
}

TEST(ExtensionsColor, MagnitudeSumsAllFourChannels) {
    // A plain sum including alpha, not a vector length: 0.25 + 0.5 + 0.125 + 1 = 1.875.
    EXPECT_FLOAT_EQ(ExtensionsColor::Magnitude({0.25f, 0.5f, 0.125f, 1}), 1.875f);
    EXPECT_FLOAT_EQ(ExtensionsColor::Magnitude(Engine::Color::clear()), 0);
}

}  // namespace
