/*
 * Tests a value holder that raises an event on change, and the event itself. Writes go in through
 * value(), and recorders or lambdas added to the event note what they hear; the tests then compare
 * those notes with the stored value and the listener count. Covered are the comparison of floats,
 * the order of nested raises, and what adding or removing listeners does during a raise or from
 * several threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/Runtime/Core/QorEvent.h"
#include "framework/Runtime/Core/QorValue.h"

using QorFramework::QorEvent;
using QorFramework::QorValue;

namespace {

// A listener with an address and a method, so that the same pair given to Add can later be given
// to Remove.
template <class T>
struct Recorder {
    std::vector<T> heard;
    void OnChanged(T v) { heard.push_back(v); }
};

struct FloatWrite {
    const char* name;
    float initial;
    float write;
    bool raises;
};

void PrintTo(const FloatWrite& c, std::ostream* os) {
    *os << c.name;
}

class QorValueFloatWrites : public ::testing::TestWithParam<FloatWrite> {};

TEST_P(QorValueFloatWrites, RaiseOnlyOnARealChange) {
    const FloatWrite& c = GetParam();
    QorValue<float> v(c.initial);
    Recorder<float> r;
    v.eventValueChanged.Add(&r, &Recorder<float>::OnChanged);
    v.value(c.write);
    ASSERT_EQ(r.heard.size(), c.raises ? 1u : 0u);
    const float stored = v.value();
    if (c.raises) {
        // NaN is unequal to itself, so a written NaN has to be looked for with isnan.
        EXPECT_TRUE(std::isnan(c.write) ? std::isnan(r.heard[0]) : r.heard[0] == c.write);
        EXPECT_TRUE(std::isnan(c.write) ? std::isnan(stored) : stored == c.write);
    } else {
        // Nothing is stored either: -0 written over 0 leaves +0.
        EXPECT_EQ(std::signbit(stored), std::signbit(c.initial));
    }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(QorValue, QorValueFloatWrites,
                         ::testing::Values(FloatWrite{"Same", 1.5f, 1.5f, false},
                                           FloatWrite{"NaNOverNaN", kNaN, kNaN, false},
                                           FloatWrite{"MinusZeroOverZero", 0.0f, -0.0f, false},
                                           FloatWrite{"ZeroOverMinusZero", -0.0f, 0.0f, false},
                                           FloatWrite{"Different", 1.0f, 2.0f, true},
                                           FloatWrite{"NaNOverNumber", 1.0f, kNaN, true},
                                           FloatWrite{"NumberOverNaN", kNaN, 3.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorValue, IntAndBoolRaiseOncePerChangeWithTheNewValue) {
    QorValue<int> coins(10);
    Recorder<int> r;
    coins.eventValueChanged.Add(&r, &Recorder<int>::OnChanged);
    // Starting at 10, the writes of 12 and then 10 are changes; the first 10 and both repeats
    // raise nothing.
    for (int write : {10, 12, 12, 10, 10}) coins.value(write);
    EXPECT_EQ(r.heard, (std::vector<int>{12, 10}));

    QorValue<bool> flag(false);
    Recorder<bool> b;
    flag.eventValueChanged.Add(&b, &Recorder<bool>::OnChanged);
    for (bool write : {false, true, true, false}) flag.value(write);
    EXPECT_EQ(b.heard, (std::vector<bool>{true, false}));
}

TEST(QorValue, ConstructionStoresWithoutRaisingAndListenersSeeTheStoredValue) {
    QorValue<int> v(7);
    EXPECT_EQ(v.value(), 7);
    std::vector<int> seenInside;
    // The stored value is read inside the listener: it must already be 8, so the write has to come
    // before the raise.
    v.eventValueChanged.Add(&v, [&](int) { seenInside.push_back(v.value()); });
    v.value(8);
    EXPECT_EQ(seenInside, (std::vector<int>{8}));
}

TEST(QorValue, AListenerThatWritesAgainDoesNotChangeWhatLaterListenersHear) {
    QorValue<int> v(0);
    std::vector<std::pair<char, int>> log;
    v.eventValueChanged.Add(&log, [&](int x) {
        log.emplace_back('a', x);
        // The nested write runs a whole raise of 2 for both listeners before b gets the outer 1,
        // so b hears 1 last although the value is 2. The test on x ends the nesting.
        if (x == 1) v.value(2);
    });
    v.eventValueChanged.Add(&v, [&](int x) { log.emplace_back('b', x); });
    v.value(1);
    EXPECT_EQ(log, (std::vector<std::pair<char, int>>{{'a', 1}, {'a', 2}, {'b', 2}, {'b', 1}}));
    EXPECT_EQ(v.value(), 2);
}

TEST(QorEvent, SnapshotAndIdentityRulesMatchTheEngineEvent) {
    QorEvent<int> e;
    Recorder<int> a, b;
    e.Add(&a, &Recorder<int>::OnChanged);
    e.Add(&b, &Recorder<int>::OnChanged);
    e.Add(&a, &Recorder<int>::OnChanged);
    // Removing during a raise does not change who hears that raise.
    e.Add(&e, [&](int) { e.Remove(&b, &Recorder<int>::OnChanged); });
    // The list is a, b, a and the lambda. This raise reaches all four entries even though the
    // lambda removes b, which leaves three; the Remove below takes one of a's two, so raise 2
    // reaches a once and Count ends at 2.
    e.Raise(1);
    e.Remove(&a, &Recorder<int>::OnChanged);  // the last of a's two entries
    e.Remove(&b, &Recorder<int>::OnChanged);  // already gone: ignored
    e.Raise(2);
    EXPECT_EQ(a.heard, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(b.heard, (std::vector<int>{1}));
    EXPECT_EQ(e.Count(), 2);
}

// Additions go in place while nothing raises; during a raise they must still wait for the next.
TEST(QorEvent, AddedDuringARaiseHearsOnlyLaterRaises) {
    QorEvent<int> e;
    Recorder<int> a, b;
    for (int i = 0; i < 3; ++i) e.Add(&a, &Recorder<int>::OnChanged);
    bool added = false;
    e.Add(&e, [&](int) {
        // The flag keeps the second raise from adding b again.
        if (!added) e.Add(&b, &Recorder<int>::OnChanged);
        added = true;
    });
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(a.heard, (std::vector<int>{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(b.heard, (std::vector<int>{2}));
}

// Registration swaps whole lists; without the compare-and-swap, racing threads lose entries.
TEST(QorEvent, RegistrationFromManyThreadsLosesNothing) {
    QorEvent<> e;
    constexpr int kThreads = 8, kPerThread = 200;
    std::vector<int> owners(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                e.Add(
                    &owners[t], [] {}, i);
            // Each thread removes only its own even-numbered entries, 100 of 200, so 8 x 100 plus
            // the counting listener make 801.
            for (int i = 0; i < kPerThread; i += 2) e.Remove(&owners[t], i);
        });
    int raised = 0;
    e.Add(&raised, [&] { ++raised; });
    // These raises race with the registrations. raised needs no lock, because its listener runs
    // inside Raise, which only this thread calls.
    for (int i = 0; i < 100; ++i) e.Raise();
    for (auto& th : threads) th.join();
    EXPECT_EQ(e.Count(), kThreads * kPerThread / 2 + 1);
    EXPECT_EQ(raised, 100);
}

}  // namespace
