/*
 * Compares a stepped Halton sequence, held in static state, with values worked out separately for
 * bases 2, 3 and 5 on x, y and z. The first tests follow the sequence point by point, through
 * carries, a switched-off axis and a reset; the last checks the sample positions that a collect
 * config makes. Counting is expected to begin at 1, so the fixture's reset of the framework's
 * statics has to come before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "QorFixture.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorUtilsHaltonSequence.h"

using namespace QorFramework;

namespace {

// Mirrors the digits of n in the given base behind the point, lowest digit first. For n = 6 in
// base 2 the digits 0, 1, 1 add 0, 0.25 and 0.125, which gives 0.375; n = 0 gives 0.
double RadicalInverse(int64_t n, int base) {
    double result = 0;
    double factor = 1.0 / base;
    for (; n > 0; n /= base, factor /= base) result += static_cast<double>(n % base) * factor;
    return result;
}

class QorUtilsHaltonSequenceTest : public QorTests::QorFixture {};

TEST_F(QorUtilsHaltonSequenceTest, StartsWithTheFirstHaltonPoints) {
    const Engine::Vector3 expected[] = {
        {0.5f, 1.0f / 3, 0.2f}, {0.25f, 2.0f / 3, 0.4f}, {0.75f, 1.0f / 9, 0.6f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QorUtilsHaltonSequence::Increment(), i + 1);
        const Engine::Vector3 p = QorUtilsHaltonSequence::currentPosition;
        EXPECT_NEAR(p.x, expected[i].x, 1e-6f) << "point " << i + 1;
        EXPECT_NEAR(p.y, expected[i].y, 1e-6f) << "point " << i + 1;
        EXPECT_NEAR(p.z, expected[i].z, 1e-6f) << "point " << i + 1;
    }
}

// Carries reach deep digits (3^6 = 729, 5^4 = 625, 2^11 = 2048), so a wrong carry shows.
TEST_F(QorUtilsHaltonSequenceTest, FollowsTheRadicalInversesThroughManyCarries) {
    for (int64_t n = 1; n <= 2500; ++n) {
        QorUtilsHaltonSequence::Increment();
        const Engine::Vector3 p = QorUtilsHaltonSequence::currentPosition;
        ASSERT_NEAR(p.x, RadicalInverse(n, 2), 1e-4) << "point " << n;
        ASSERT_NEAR(p.y, RadicalInverse(n, 3), 1e-4) << "point " << n;
        ASSERT_NEAR(p.z, RadicalInverse(n, 5), 1e-4) << "point " << n;
    }
}

TEST_F(QorUtilsHaltonSequenceTest, AnAxisTurnedOffStaysWhileItsCounterMovesOn) {
    QorUtilsHaltonSequence::Increment(true, false, true);
    QorUtilsHaltonSequence::Increment(true, false, true);
    const Engine::Vector3 p = QorUtilsHaltonSequence::currentPosition;
    EXPECT_FLOAT_EQ(p.x, 0.25f);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 0.4f);
    // The base-3 counter stood at 2, so this step carries: y goes from 0 as if it had been at 2/3.
    QorUtilsHaltonSequence::Increment();
    // Going from 2 to 3 in base 3 moves the inverse from 2/3 to 1/9, a change of -5/9, and the
    // step adds that change to the 0 that y had kept.
    EXPECT_NEAR(QorUtilsHaltonSequence::currentPosition.y, 1.0f / 9 - 2.0f / 3, 1e-6f);

    QorUtilsHaltonSequence::Reset();
    // Reset clears the counters as well as the position: the next step returns 1 and puts x at 0.5
    // again.
    EXPECT_EQ(QorUtilsHaltonSequence::currentPosition, (Engine::Vector3{}));
    EXPECT_EQ(QorUtilsHaltonSequence::Increment(), 1);
    EXPECT_FLOAT_EQ(QorUtilsHaltonSequence::currentPosition.x, 0.5f);
}

TEST_F(QorUtilsHaltonSequenceTest, SamplePositionsFillTheDiscWithoutRepeats) {
    auto positions = QorCollectConfig::MakeSamplePositions(64, 100);
    ASSERT_EQ(positions.size(), 64u);
    int left = 0, below = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_LE(positions[i].magnitude(), 100.0f + 1e-3f);
        EXPECT_EQ(positions[i].z, 0);
        for (size_t j = 0; j < i; ++j) EXPECT_GT((positions[i] - positions[j]).magnitude(), 1.0f);
        left += positions[i].x < 0;
        below += positions[i].y < 0;
    }
    // An even spread puts about half of the 64 points on either side; 26 to 38 are accepted.
    EXPECT_NEAR(left, 32, 6);
    EXPECT_NEAR(below, 32, 6);
    EXPECT_EQ(QorCollectConfig::MakeSamplePositions(64, 100), positions);
    EXPECT_TRUE(QorCollectConfig::MakeSamplePositions(0, 100).empty());
}

}  // namespace
