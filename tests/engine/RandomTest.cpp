/*
 * Exercises the random number sources in two ways. Scripted generators that return fixed words pin
 * down the exact ends of each range and the redraw rule, while seeded runs check replay, bounds
 * and spread over many draws. The generator and the secure source are replaced through static
 * setters, so the fixture puts the built-in ones back after each test. The last tests cover the
 * standalone generator, its seeding and its use with standard algorithms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <concepts>
#include <cstring>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "engine/platform/Prng.h"
#include "engine/platform/Random.h"
#include "engine/platform/SecureRandom.h"

using namespace Engine;

namespace {

// std::shuffle and the standard distributions used further down need this concept, so a break
// shows at compile time.
static_assert(std::uniform_random_bit_generator<Prng>);

// Every case starts from the engine's own sources, whatever the case before swapped in.
class RandomSources : public ::testing::Test {
protected:
    // An empty function selects the built-in source. Some tests install lambdas that capture their
    // locals by reference, and these would dangle once the test body returns.
    void TearDown() override {
        Random::SetGenerator({});
        SecureRandom::SetSource({});
    }
};

// Mixes the three kinds of draw, so a replay also shows that each takes the same words from the
// stream. Integers below 1000 are exact as floats, so comparing the vectors is exact too.
std::vector<float> Draws() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::value());
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-2.0f, 2.0f));
    }
    return out;
}

TEST_F(RandomSources, ASeedReplaysTheSameStream) {
    Random::InitState(42);
    auto first = Draws();
    Random::InitState(42);
    EXPECT_EQ(Draws(), first);
    Random::InitState(43);
    EXPECT_NE(Draws(), first);
}

TEST_F(RandomSources, ValueReachesBothEnds) {
    Random::SetGenerator([] { return 0u; });
    EXPECT_EQ(Random::value(), 0.0f);
    Random::SetGenerator([] { return 0xffffffffu; });
    // The largest word gives exactly 1, so the range is closed at both ends, unlike the half-open
    // range of NextDouble.
    EXPECT_EQ(Random::value(), 1.0f);
}

struct IntRangeCase {
    int min, max;
};

class RandomIntRange : public RandomSources, public ::testing::WithParamInterface<IntRangeCase> {};

TEST_P(RandomIntRange, StaysInsideTheHalfOpenRange) {
    const auto [min, max] = GetParam();
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(min, max);
        // An empty or reversed range returns min: {5, 5} gives 5 and {7, 3} gives 7.
        if (max <= min) {
            ASSERT_EQ(v, min);
        } else {
            ASSERT_GE(v, min);
            ASSERT_LT(v, max);
        }
    }
    // The extremes of the generator map to the ends of the range.
    Random::SetGenerator([] { return 0u; });
    // A constant source never offers a better word, so any redrawing inside Range has to end for
    // this call to return.
    EXPECT_EQ(Random::Range(min, max), min);
    Random::SetGenerator([] { return 0xffffffffu; });
    EXPECT_EQ(Random::Range(min, max), max <= min ? min : max - 1);
}

// INT_MIN to INT_MAX spans 4294967295 values, which overflows a signed int, so the width has to be
// computed unsigned.
INSTANTIATE_TEST_SUITE_P(Cases, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 1}, IntRangeCase{-3, 3}, IntRangeCase{5, 5},
                                           IntRangeCase{7, 3}, IntRangeCase{0, 7},
                                           IntRangeCase{INT_MIN, INT_MAX}, IntRangeCase{INT_MIN, INT_MIN + 2},
                                           IntRangeCase{INT_MAX - 1, INT_MAX}));

TEST_F(RandomSources, IntRangeIsEvenlySpread) {
    Random::InitState(1);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(Random::Range(0, 6))];
    // An even share is 10000 and the tolerance 500. The seed is fixed, so the counts repeat from
    // run to run.
    for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 6 / 20) << "more than 5% off an even share";
}

TEST_F(RandomSources, IntRangeRejectsTheBiasedSliver) {
    // Span 3: a word whose product with 3 leaves a low half under 2^32 mod 3 = 1 falls in the
    // uneven sliver and is drawn again. 0 does; 0xaaaaaaab (3 * it = 2 * 2^32 + 1) does not.
    std::vector<uint32_t> words{0u, 0u, 0xaaaaaaabu};
    size_t next = 0;
    // The index stops at the last word while the counter goes on, so extra draws stay in bounds
    // and still show up in the count.
    Random::SetGenerator([&] { return words[std::min(next++, words.size() - 1)]; });
    // Both zeros are rejected. The third word times 3 has a high half of 2, which is the result,
    // and a low half of 1, which is not under the limit of 1.
    EXPECT_EQ(Random::Range(0, 3), 2);
    EXPECT_EQ(next, 3u) << "a word in the biased sliver was kept";
}

TEST_F(RandomSources, FloatRangeIncludesBothEndsInEitherOrder) {
    Random::SetGenerator([] { return 0u; });
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
    // With the bounds reversed the smallest word still yields the first argument and the largest
    // word the second.
    EXPECT_EQ(Random::Range(5.0f, 2.0f), 5.0f);
    Random::SetGenerator([] { return 0xffffffffu; });
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
    EXPECT_EQ(Random::Range(5.0f, 2.0f), 2.0f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);

    // Without this the loop would see one constant instead of a varied stream.
    Random::SetGenerator({});
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(-1.5f, 0.25f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 0.25f);
    }
}

TEST_F(RandomSources, InsideUnitCircleStaysInsideAndFillsIt) {
    Random::InitState(9);
    int outerHalf = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        Vector2 p = Random::insideUnitCircle();
        // The small allowance covers float rounding for points on the rim.
        ASSERT_LE(p.sqrMagnitude(), 1.0f + 1e-5f);
        if (p.magnitude() > std::sqrt(0.5f)) ++outerHalf;
    }
    // Uniform over the area: the ring outside radius sqrt(1/2) holds half the points.
    EXPECT_NEAR(outerHalf, draws / 2, draws / 20);

    // A sampler that retries points outside the circle would get the same point for ever from a
    // constant source.
    Random::SetGenerator([] { return 0xffffffffu; });
    EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f)
        << "a stubbed generator must not hang it";
}

TEST_F(RandomSources, SecureSourceCanBeReplacedAndRestored) {
    std::vector<size_t> asked;
    SecureRandom::SetSource([&](uint8_t* out, size_t n) {
        asked.push_back(n);
        std::memset(out, 0xab, n);
    });
    EXPECT_EQ(SecureRandom::Byte(), 0xab);
    uint8_t buf[40];
    EXPECT_TRUE(SecureRandom::Bytes(buf, sizeof buf));
    // Each call reaches the source as one request of the full size, not byte by byte.
    EXPECT_EQ(asked, (std::vector<size_t>{1, 40}));
    EXPECT_TRUE(std::all_of(std::begin(buf), std::end(buf), [](uint8_t b) { return b == 0xab; }));

    SecureRandom::SetSource({});
    std::vector<uint8_t> a(1 << 16), b(1 << 16);
    EXPECT_TRUE(SecureRandom::Bytes(a.data(), a.size()));
    EXPECT_TRUE(SecureRandom::Bytes(b.data(), b.size()));
    EXPECT_NE(a, b);
    EXPECT_EQ(asked.size(), 2u) << "the replaced source was still in use";
    std::set<uint8_t> distinct(a.begin(), a.end());
    // Each value is expected about 256 times in 65536 bytes, so the chance of one missing is
    // negligible.
    EXPECT_EQ(distinct.size(), 256u) << "64 KiB of kernel randomness shows every byte value";
}

TEST_F(RandomSources, PrngIsSeededByValueOrFromTheSecureSource) {
    Prng a(123), b(123), c(124);
    std::vector<uint64_t> sa, sb, sc;
    for (int i = 0; i < 16; ++i) {
        sa.push_back(a());
        sb.push_back(b());
        sc.push_back(c());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);

    // With constant seed bytes two default-constructed generators must agree; with the built-in
    // source back they must differ.
    SecureRandom::SetSource([](uint8_t* out, size_t n) { std::memset(out, 7, n); });
    Prng d, e;
    EXPECT_EQ(d(), e()) << "default seeding does not come from the secure source";
    SecureRandom::SetSource({});
    Prng f, g;
    EXPECT_NE(f(), g());
}

TEST_F(RandomSources, PrngWorksWithTheStandardLibrary) {
    Prng rng(5);
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::shuffle(deck.begin(), deck.end(), rng);
    EXPECT_FALSE(std::is_sorted(deck.begin(), deck.end()));
    std::sort(deck.begin(), deck.end());
    // Sorting the shuffled deck has to give 0 to 51 again, which proves that no card was lost or
    // doubled.
    for (int i = 0; i < 52; ++i) EXPECT_EQ(deck[static_cast<size_t>(i)], i);

    std::uniform_int_distribution<int> die(1, 6);
    std::set<int> faces;
    for (int i = 0; i < 200; ++i) faces.insert(die(rng));
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RandomSources, PrngHelpersStayInRange) {
    Prng rng(11);
    // An empty range gives 0 instead of failing on a division or looping.
    EXPECT_EQ(rng.Below(0), 0u);
    EXPECT_EQ(rng.Below(1), 0u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LT(rng.Below(10), 10u);
        double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

}  // namespace
