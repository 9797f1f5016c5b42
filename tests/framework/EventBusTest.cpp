/*
 * Checks that events reach the listeners of the bus they were posted on and no others.
 * Subscriptions are kept per event type in a static table keyed by the address of the bus, so
 * separate buses, unused buses and reused addresses each need a test. Listeners write to a log,
 * and its order shows who was called and when.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "QorFixture.h"
#include "framework/Runtime/Patterns/EventBus/EventBus.h"
#include "framework/Runtime/Patterns/EventBus/EventBusDispatcher.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"

using QorFramework::EventBus;
using QorFramework::EventBusDispatcher;
using QorFramework::IEvent;
using QorFramework::IEventBus;
using QorFramework::IReadOnlyEventBus;

namespace {

struct EventPing : IEvent {
    explicit EventPing(int value = 0) : n(value) {}
    int n;
};
struct EventPong : IEvent {};

struct Listener {
    std::string name;
    std::vector<std::string>* log;
    // When set, the first event makes this listener unsubscribe toRemove in the middle of the
    // post. The exchange clears toRemove, so later events ask to remove a null listener, which has
    // to change nothing.
    IReadOnlyEventBus* removeFrom = nullptr;
    Listener* toRemove = nullptr;

    void Bus_Ping(const EventPing& e) {
        log->push_back(name + std::to_string(e.n));
        if (removeFrom)
            removeFrom->Unsubscribe<EventPing>(std::exchange(toRemove, nullptr), &Listener::Bus_Ping);
    }
};

class EventBusTest : public QorTests::QorFixture {};

TEST_F(EventBusTest, BusesAndEventTypesAreIndependent) {
    EventBus one, two;
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    one.Subscribe<EventPing>(&a, &Listener::Bus_Ping);
    two.Subscribe<EventPing>(&b, &Listener::Bus_Ping);
    int pongs = 0;
    // A lambda has no object of its own to subscribe, so the address of the counter serves as its
    // key.
    one.Subscribe<EventPong>(&pongs, [&](const EventPong&) { ++pongs; });

    one.Post(EventPing(1));
    two.Post(EventPing(2));
    two.Post<EventPong>();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b2"}));
    EXPECT_EQ(pongs, 0);
    one.Post<EventPong>();
    EXPECT_EQ(pongs, 1);
}

// Neither call may leave an entry in the static table for this bus. The listener's log is null
// because nothing should reach it here.
TEST_F(EventBusTest, ABusWithoutListenersIgnoresPostsAndUnsubscribes) {
    EventBus bus;
    Listener a{"a", nullptr};
    bus.Unsubscribe<EventPing>(&a, &Listener::Bus_Ping);
    bus.Post(EventPing());
    EXPECT_EQ(EventBusDispatcher<EventPing>::s_Actions.count(&bus), 0u);
}

// A listener subscribed twice is called twice, and one unsubscribe takes away one of the two. A
// post goes through the list as it was when it began, so the removal made during event 1 shows
// first in event 2.
TEST_F(EventBusTest, PostsFollowTheStaticBusRules) {
    EventBus bus;
    IEventBus& poster = bus;
    IReadOnlyEventBus& listening = bus;
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    a.removeFrom = &listening;
    a.toRemove = &b;
    listening.Subscribe<EventPing>(&a, &Listener::Bus_Ping);
    listening.Subscribe<EventPing>(&b, &Listener::Bus_Ping);
    listening.Subscribe<EventPing>(&b, &Listener::Bus_Ping);
    poster.Post(EventPing(1));  // a removes one b during the post; both b still hear it
    poster.Post(EventPing(2));
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b1", "a2", "b2"}));
}

// Lists are keyed by the bus object; one that goes away must not hand its listeners to the next
// bus made at the same address.
TEST_F(EventBusTest, ANewBusAtADeadBusAddressStartsEmpty) {
    alignas(EventBus) unsigned char storage[sizeof(EventBus)];
    std::vector<std::string> log;
    Listener a{"a", &log};
    auto* first = new (storage) EventBus();
    first->Subscribe<EventPing>(&a, &Listener::Bus_Ping);
    // Placement new runs no destructor by itself, so it is called by hand. This is the step that
    // has to drop the bus's list.
    first->~EventBus();
    auto* second = new (storage) EventBus();
    // Without the same address the test would prove nothing. A list left behind would then put
    // "a0" in the log on the next post.
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    second->Post(EventPing());
    EXPECT_TRUE(log.empty());
    second->~EventBus();
}

}  // namespace
