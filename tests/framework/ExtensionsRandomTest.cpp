/*
 * Checks the shuffles and random picks by controlling where their randomness comes from. The
 * shuffles draw from the strong source, which the fixture replaces with either a seeded stream for
 * statistical tests or a fixed script of bytes for exact ones. The picks use the engine's ordinary
 * generator, seeded in the test itself. Both sources are global state, so the fixture resets them
 * after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/platform/SecureRandom.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsArray.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsList.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsVector2.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsVector2Int.h"

using QorFramework::ExtensionsArray;
using QorFramework::ExtensionsList;

namespace {

// Every test leaves the engine's random sources as it found them.
class ExtensionsRandom : public ::testing::Test {
protected:
    // Runs before the fixture is destroyed, which matters because the scripted source holds a
    // pointer to it and would otherwise dangle.
    void TearDown() override {
        Engine::SecureRandom::SetSource({});
        Engine::Random::SetGenerator({});
    }

    // A strong source that is in fact a seeded stream, so a run is repeatable.
    static void SeedStrongSource(uint32_t seed) {
        // Held by shared_ptr so that copies of the callback go on drawing from one stream instead
        // of each restarting it.
        auto engine = std::make_shared<std::mt19937>(seed);
        Engine::SecureRandom::SetSource([engine](uint8_t* out, size_t count) {
            // The shift keeps the top 8 bits of each 32-bit output, one output per byte.
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((*engine)() >> 24);
        });
    }

    // A strong source that hands out exactly these bytes, then fails the test.
    void ScriptStrongSource(std::deque<uint8_t> bytes) {
        script = std::move(bytes);
        Engine::SecureRandom::SetSource([this](uint8_t* out, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                if (script.empty()) {
                    ADD_FAILURE() << "drew more bytes than scripted";
                    // Zero is below every redraw limit, so a shuffle that draws too much still
                    // finishes and the failure is reported instead of an endless loop.
                    out[i] = 0;
                    continue;
                }
                out[i] = script.front();
                script.pop_front();
            }
        });
    }

    // Bytes not yet handed out; a test can read it afterwards to see how many were drawn.
    std::deque<uint8_t> script;
};

// Chi-square of the permutation counts of {0, 1, 2, 3} against a uniform spread.
double ChiSquareOfPermutations(const std::function<void(std::vector<int>&)>& shuffle, int draws,
                               size_t* distinct) {
    // Keyed by the resulting order, so an order that never occurs has no entry and must be
    // accounted for separately.
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < draws; ++i) {
        std::vector<int> v{0, 1, 2, 3};
        shuffle(v);
        ++counts[v];
    }
    *distinct = counts.size();
    // Four elements have 4! = 24 orders; 48000 draws give an expected count of 2000 for each.
    const double expected = draws / 24.0;
    double chi = 0;
    for (const auto& [perm, count] : counts) chi += (count - expected) * (count - expected) / expected;
    // An unseen order contributes (0 - expected)^2 / expected, which is just expected. The
    // subtraction is unsigned, so it relies on the shuffle only reordering the four values and
    // never yielding a 25th result.
    chi += (24 - counts.size()) * expected;  // permutations never seen
    return chi;
}

TEST_F(ExtensionsRandom, BothShufflesReachEveryPermutationEvenly) {
    const struct {
        const char* name;
        std::function<void(std::vector<int>&)> shuffle;
    } cases[] = {
        {"array", [](std::vector<int>& v) { ExtensionsArray::Shuffle(v); }},
        {"fixed array",
         [](std::vector<int>& v) {
             // Copies into a std::array and back, so that the fixed-size form can share the vector
             // signature of the other cases.
             std::array<int, 4> a;
             std::copy(v.begin(), v.end(), a.begin());
             ExtensionsArray::Shuffle(a);
             std::copy(a.begin(), a.end(), v.begin());
         }},
        {"list", [](std::vector<int>& v) { ExtensionsList::Shuffle(v); }},
    };
    for (const auto& c : cases) {
        // Reseeded for each case, so a result does not depend on which cases ran before it.
        SeedStrongSource(20240611);
        size_t distinct = 0;
        // 23 degrees of freedom: 60 is far in the tail (p < 1e-4); the seeded run is fixed.
        double chi = ChiSquareOfPermutations(c.shuffle, 48000, &distinct);
        EXPECT_EQ(distinct, 24u) << c.name;
        EXPECT_LT(chi, 60) << c.name;
    }
}

TEST_F(ExtensionsRandom, ArrayShuffleRedrawsBytesAtOrAboveTheLimit) {
    // m = 4: limit 252, so 252 and 255 are drawn again and 249 gives k = 1.
    // m = 3: limit 255, so 255 is drawn again and 254 gives k = 2.
    // m = 2: limit 254, so 254 and 255 are drawn again and 252 gives k = 0.
    ScriptStrongSource({252, 255, 249, 255, 254, 254, 255, 252, 17});
    // The accepted bytes 249, 254 and 252 give k = 1, 2 and 0. Swapping 3 with 1 gives {0, 3, 2,
    // 1}, swapping 2 with itself changes nothing, and swapping 1 with 0 gives {3, 0, 2, 1}. Below
    // the limit each remainder is equally frequent, for example 252 / 4 = 63 bytes each, which is
    // why the rest are redrawn.
    std::vector<int> v{0, 1, 2, 3};
    ExtensionsArray::Shuffle(v);
    EXPECT_EQ(v, (std::vector<int>{3, 0, 2, 1}));
    EXPECT_EQ(script, std::deque<uint8_t>{17});  // nothing drawn past the last swap
}

TEST_F(ExtensionsRandom, ShortSequencesDrawNothingAndStayAsTheyAre) {
    // With an empty script any draw at all fails the test.
    ScriptStrongSource({});
    std::vector<int> empty, one{7};
    ExtensionsArray::Shuffle(empty);
    ExtensionsArray::Shuffle(one);
    ExtensionsList::Shuffle(empty);
    ExtensionsList::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(ExtensionsRandom, ArrayShuffleRefusesMoreThan255Elements) {
    SeedStrongSource(3);
    std::vector<int> big(256);
    std::iota(big.begin(), big.end(), 0);
    std::vector<int> before = big;
    EXPECT_THROW(ExtensionsArray::Shuffle(big), std::length_error);
    // The size must be checked before the first swap, so a refused array keeps its order.
    EXPECT_EQ(big, before);

    // 255 elements is the largest size accepted. Only the last value, 255, was removed, so the
    // first 255 entries of the saved copy are still the right reference.
    big.pop_back();
    ExtensionsArray::Shuffle(big);
    EXPECT_TRUE(std::is_permutation(big.begin(), big.end(), before.begin()));
    EXPECT_NE(big, std::vector<int>(before.begin(), before.end() - 1));

    // The list form has no such limit and takes all 256.
    std::vector<int> list = before;
    ExtensionsList::Shuffle(list);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), before.begin()));
}

TEST_F(ExtensionsRandom, ListShuffleMakesItsGeneratorAnewFromTheStrongSource) {
    std::vector<int> first(20), again(20), next(20);
    std::iota(first.begin(), first.end(), 0);
    again = next = first;
    // The first two shuffles draw one after the other from one stream and must differ. Restarting
    // the stream must then repeat the first result, which would fail if a generator were kept from
    // one call to the next.
    SeedStrongSource(99);
    ExtensionsList::Shuffle(first);
    ExtensionsList::Shuffle(next);
    SeedStrongSource(99);
    ExtensionsList::Shuffle(again);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, next);
}

TEST_F(ExtensionsRandom, GetRandomCoversEveryIndexOfTheSequence) {
    Engine::Random::InitState(1234);
    std::vector<int> list{0, 1, 2, 3};
    const std::array<int, 4> fixed{0, 1, 2, 3};
    std::array<int, 4> fromList{}, fromArray{};
    for (int i = 0; i < 8000; ++i) {
        // Each value equals its index, so the element returned is itself the counter to raise;
        // at() throws should it ever fall outside.
        ++fromList.at(static_cast<size_t>(ExtensionsList::GetRandom(list)));
        ++fromArray.at(static_cast<size_t>(ExtensionsArray::GetRandom(fixed)));
    }
    for (int i = 0; i < 4; ++i) {
        // 8000 draws over 4 values average 2000 with a standard deviation of about 39, so 200
        // leaves some five deviations of room.
        EXPECT_NEAR(fromList[i], 2000, 200) << i;
        EXPECT_NEAR(fromArray[i], 2000, 200) << i;
    }
    std::vector<int> empty;
    EXPECT_THROW(ExtensionsList::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(ExtensionsArray::GetRandom(empty), std::out_of_range);
}

TEST_F(ExtensionsRandom, RandomWithinStaysInItsRange) {
    Engine::Random::InitState(77);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float lowest = 10, highest = -10;
    std::map<int, int> ints;
    for (int i = 0; i < 5000; ++i) {
        float f = QorFramework::ExtensionsVector2::RandomWithin({2, 5});
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        ++ints[QorFramework::ExtensionsVector2Int::RandomWithin({2, 5})];
    }
    EXPECT_GE(lowest, 2);
    EXPECT_LT(lowest, 2.01f);
    EXPECT_LE(highest, 5);
    EXPECT_GT(highest, 4.99f);
    // The integer form excludes its upper end: {2, 5} gives 2, 3 and 4. The float form may reach
    // 5, hence the inclusive comparison above.
    ASSERT_EQ(ints.size(), 3u);
    EXPECT_EQ(ints.begin()->first, 2);
    EXPECT_EQ(ints.rbegin()->first, 4);
}

}  // namespace
