/*
 * Checks an event bus that keeps a separate static list of listeners for each event type. Most
 * rules sit in a table: short operations subscribe or unsubscribe named listeners, numbered events
 * are posted, and the calls made are compared as one line of text. A post works on the list as it
 * stood when it began, so changes made by a listener show from the next post on. Because the lists
 * are static, listeners stay registered until they are unsubscribed or the statics are reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "QorFixture.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"

using QorFramework::IEvent;
using QorFramework::StaticBus;

namespace {

struct EventCount : IEvent {
    int n = 0;
};
struct EventOther : IEvent {};
struct EventWithData : IEvent {
    explicit EventWithData(int v) : value(v) {}
    int value;
};

using Bus = StaticBus<EventCount>;

struct Listener {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onFirstCall;

    void StaticBus_Count(const EventCount& e) {
        log->push_back(name + std::to_string(e.n));
        // The callback is taken out of the member before it runs, so it fires once even if the
        // listener is called again. The log entry is already written by then, so the operation
        // cannot change its place in the order.
        if (onFirstCall) std::exchange(onFirstCall, nullptr)();
    }
};

// "+a" subscribes a, "-a" unsubscribes a.
void Apply(const std::string& op, std::map<char, Listener>& listeners) {
    // The bus is given this address as the listener's identity. std::map does not move its
    // elements, so the address stays valid; a letter that is not in the map throws.
    Listener* l = &listeners.at(op[1]);
    if (op[0] == '+')
        Bus::Subscribe(l, &Listener::StaticBus_Count);
    else
        Bus::Unsubscribe(l, &Listener::StaticBus_Count);
}

struct BusCase {
    const char* name;
    std::vector<std::string> setup;
    std::string duringFirstCallOfA;  // an op run from inside a's first call, or empty
    // Events are numbered from 1, so "b2" in expected means that b heard the second post.
    int posts;
    std::string expected;
};

void PrintTo(const BusCase& c, std::ostream* os) {
    *os << c.name;
}

class StaticBusPosts : public QorTests::QorFixture, public ::testing::WithParamInterface<BusCase> {};

TEST_P(StaticBusPosts, FollowOrderAndSnapshotRules) {
    const BusCase& c = GetParam();
    std::vector<std::string> log;
    std::map<char, Listener> listeners;
    // All three exist from the start, subscribed or not, so "-c" can name a listener that was
    // never added.
    for (char n : {'a', 'b', 'c'}) listeners[n] = Listener{std::string(1, n), &log, {}};
    if (!c.duringFirstCallOfA.empty())
        listeners['a'].onFirstCall = [&] { Apply(c.duringFirstCallOfA, listeners); };
    for (const std::string& op : c.setup) Apply(op, listeners);

    for (int i = 1; i <= c.posts; ++i) {
        EventCount e;
        e.n = i;
        Bus::Post(e);
    }
    std::ostringstream got;
    for (size_t i = 0; i < log.size(); ++i) got << (i ? " " : "") << log[i];
    EXPECT_EQ(got.str(), c.expected);
}

// In UnsubscribeTakesTheLastOccurrence the list a, b, a loses its last a and gives "a1 b1";
// dropping the first would give "b1 a1". In RemovedDuringAPostStillGetsIt b is unsubscribed while
// a handles post 1, still hears that post, and misses post 2.
INSTANTIATE_TEST_SUITE_P(
    StaticBus, StaticBusPosts,
    ::testing::Values(BusCase{"NoSubscriberDoesNothing", {}, "", 1, ""},
                      BusCase{"SubscriptionOrder", {"+a", "+b", "+c"}, "", 1, "a1 b1 c1"},
                      BusCase{"SubscribedTwiceCalledTwice", {"+a", "+a"}, "", 1, "a1 a1"},
                      BusCase{"OneUnsubscribeLeavesOne", {"+a", "+a", "-a"}, "", 2, "a1 a2"},
                      BusCase{"UnsubscribeTakesTheLastOccurrence", {"+a", "+b", "+a", "-a"}, "", 1, "a1 b1"},
                      BusCase{"UnsubscribeOfAMissingListenerIsIgnored", {"+a", "-b", "-c"}, "", 1, "a1"},
                      BusCase{"AllGoneLeavesSilence", {"+a", "+b", "-a", "-b"}, "", 1, ""},
                      BusCase{"RemovedDuringAPostStillGetsIt", {"+a", "+b"}, "-b", 2, "a1 b1 a2"},
                      BusCase{"AddedDuringAPostGetsOnlyLaterPosts", {"+a"}, "+b", 2, "a1 a2 b2"},
                      BusCase{"RemovingItselfFinishesThePost", {"+a", "+b"}, "-a", 2, "a1 b1 b2"}),
    [](const auto& info) { return std::string(info.param.name); });

class StaticBusTest : public QorTests::QorFixture {};

TEST_F(StaticBusTest, AThrowingListenerEndsThePostAndReachesThePoster) {
    std::vector<std::string> log;
    Listener a{"a", &log, {}}, c{"c", &log, {}};
    // Its value is not used. Its address gives the lambda an owner.
    int thrower = 0;
    Bus::Subscribe(&a, &Listener::StaticBus_Count);
    Bus::Subscribe(&thrower, [](const EventCount&) { throw std::runtime_error("boom"); });
    Bus::Subscribe(&c, &Listener::StaticBus_Count);
    EXPECT_THROW(Bus::Post(EventCount{}), std::runtime_error);
    // The entry is a0 because EventCount{} leaves n at 0. c comes after the thrower and is not
    // reached.
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
}

TEST_F(StaticBusTest, EventTypesHaveTheirOwnListsAndFieldLessEventsPostWithoutData) {
    int counts = 0, others = 0, data = 0;
    Bus::Subscribe(&counts, [&](const EventCount&) { ++counts; });
    StaticBus<EventOther>::Subscribe(&others, [&](const EventOther&) { ++others; });
    StaticBus<EventWithData>::Subscribe(&data, [&](const EventWithData& e) { data += e.value; });
    StaticBus<EventOther>::Post();
    StaticBus<EventOther>::Post();
    // EventWithData has no default constructor, so it cannot use the Post() form without an
    // argument.
    StaticBus<EventWithData>::Post(EventWithData(5));
    EXPECT_EQ(counts, 0);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(data, 5);
}

TEST_F(StaticBusTest, KeyedListenersOfOneOwnerAreToldApart) {
    std::vector<int> log;
    int owner = 0;
    // The last argument is a key. Owner and key together identify a listener, so removing key 1
    // leaves the one with key 2.
    Bus::Subscribe(
        &owner, [&](const EventCount&) { log.push_back(1); }, 1);
    Bus::Subscribe(
        &owner, [&](const EventCount&) { log.push_back(2); }, 2);
    Bus::Unsubscribe(&owner, 1);
    Bus::Post(EventCount{});
    EXPECT_EQ(log, (std::vector<int>{2}));
}

TEST_F(StaticBusTest, TheBuiltInListenerCannotBeRemoved) {
    int owner = 0, heard = 0;
    Bus::Subscribe(&owner, [&](const EventCount&) { ++heard; });
    // One entry is the built-in listener, the other was added just above.
    ASSERT_EQ(Bus::s_Action.Count(), 2);
    // Passing the list itself as owner is the attempt on the built-in entry. The final count of 1
    // shows that it had no effect, while &owner was removed.
    Bus::Unsubscribe(&Bus::s_Action);
    Bus::Unsubscribe(&owner);
    EXPECT_EQ(Bus::s_Action.Count(), 1);
    Bus::Post(EventCount{});
    EXPECT_EQ(heard, 0);
}

TEST_F(StaticBusTest, ResetForgetsEveryListenerInProcess) {
    int heard = 0;
    Bus::Subscribe(&heard, [&](const EventCount&) { ++heard; });
    QorFramework::QorStatics::ResetAll();
    Bus::Post(EventCount{});
    EXPECT_EQ(heard, 0);
    Bus::Subscribe(&heard, [&](const EventCount&) { ++heard; });
    Bus::Post(EventCount{});
    // One and not two: the listener from before the reset has not come back beside the new one.
    EXPECT_EQ(heard, 1);
}

}  // namespace
