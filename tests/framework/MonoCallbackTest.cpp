/*
 * Checks that the MonoCallback hub passes the engine's notifications on as events, in the right
 * number and order. Reading the singleton's instance creates the hub when there is none. A table
 * of cases then subscribes a listener, drives the engine and compares the words the listener wrote
 * into the fixture's log. Further tests cover the hub's lifetime: scene loads, a duplicate and
 * destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QorFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/Runtime/Components/MonoCallback.h"

using namespace QorFramework;

namespace {

class MonoCallbackTest : public QorTests::QorFixture {
protected:
    MonoCallbackTest() {
        // A second scene to change to; the one at index 0 is named Test, as the scene change case
        // expects.
        engine->runtime().RegisterScene(1, "Next", [](Engine::Scene&) {});
    }
    // Can give null, as the quit case shows once the singleton has let go, so a test checks the
    // result before using it.
    MonoCallback* Hub() { return MonoSingleton<MonoCallback>::instance(); }
    std::vector<std::string> log;
};

// Subscribe and trigger are plain function pointers, so the lambdas in the table cannot capture
// anything; hub, log and engine reach them as arguments.
struct HubCase {
    const char* name;
    void (*subscribe)(MonoCallback&, std::vector<std::string>&);
    void (*trigger)(Engine::Testing&);
    std::vector<std::string> expected;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the
// struct's raw bytes, so it has to stay in the same namespace as the struct.
void PrintTo(const HubCase& c, std::ostream* os) {
    *os << c.name;
}

class MonoCallbackEvents : public MonoCallbackTest, public ::testing::WithParamInterface<HubCase> {};

TEST_P(MonoCallbackEvents, PassTheEngineNotificationOn) {
    const HubCase& c = GetParam();
    // Creates the hub before the engine has stepped, so the hub's first frame is part of what the
    // trigger runs.
    MonoCallback* hub = Hub();
    ASSERT_NE(hub, nullptr);
    c.subscribe(*hub, log);
    c.trigger(*engine);
    EXPECT_EQ(log, c.expected);
}

// The listener keeps a reference to the log and the bare pointer to the word. Both must last as
// long as the subscription, which is why string literals are passed.
void Note(std::vector<std::string>& log, MonoCallback& hub, QorEvent<>& e, const char* word) {
    e.Add(
        &hub, [&log, word] { log.emplace_back(word); }, 1);
}
// Appends the flag to the word: "p" with true is logged as "p1".
void NoteBool(std::vector<std::string>& log, MonoCallback& hub, QorEvent<bool>& e, const char* word) {
    e.Add(
        &hub, [&log, word](bool v) { log.push_back(std::string(word) + (v ? "1" : "0")); }, 1);
}

INSTANTIATE_TEST_SUITE_P(
    MonoCallback, MonoCallbackEvents,
    ::testing::Values(HubCase{"UpdateOncePerFrame",
                              [](MonoCallback& h, auto& l) { Note(l, h, h.eventUpdate, "u"); },
                              [](Engine::Testing& e) { e.Step(3); },
                              {"u", "u", "u"}},
                      HubCase{"LateUpdateAfterUpdate",
                              [](MonoCallback& h, auto& l) {
                                  // Subscribed in the opposite order to the expected one, so the
                                  // result shows the engine's frame order and not the order of
                                  // subscription.
                                  Note(l, h, h.eventLateUpdate, "late");
                                  Note(l, h, h.eventUpdate, "u");
                              },
                              [](Engine::Testing& e) { e.Step(2); },
                              {"u", "late", "u", "late"}},
                      // A 0.1 s frame holds five fixed steps of 0.02 s; the new hub starts in the first
                      // frame, after that frame's fixed steps.
                      HubCase{"FixedUpdatePerFixedStep",
                              [](MonoCallback& h, auto& l) { Note(l, h, h.eventFixedUpdate, "f"); },
                              [](Engine::Testing& e) { e.Step(2); },
                              {"f", "f", "f", "f", "f"}},
                      HubCase{"PauseAndResume",
                              [](MonoCallback& h, auto& l) { NoteBool(l, h, h.eventApplicationPause, "p"); },
                              [](Engine::Testing& e) {
                                  // Delivered straight to the runtime, so no frame has to run for
                                  // the events to arrive.
                                  e.runtime().DeliverPause(true);
                                  e.runtime().DeliverPause(false);
                              },
                              {"p1", "p0"}},
                      HubCase{"Focus",
                              [](MonoCallback& h, auto& l) { NoteBool(l, h, h.eventApplicationFocus, "f"); },
                              [](Engine::Testing& e) {
                                  e.runtime().DeliverFocus(false);
                                  e.runtime().DeliverFocus(true);
                              },
                              {"f0", "f1"}},
                      // The base quit hook runs first, so a quit listener no longer reaches the hub.
                      HubCase{"QuitAfterTheSingletonLetsGo",
                              [](MonoCallback& h, auto& l) {
                                  // Asks for the instance inside the listener, because the answer
                                  // has to be the one at the moment of the event.
                                  h.eventApplicationQuit.Add(&h, [&l] {
                                      l.emplace_back(MonoSingleton<MonoCallback>::instance()
                                                         ? "quit, hub"
                                                         : "quit, no hub");
                                  });
                              },
                              [](Engine::Testing& e) { e.runtime().DeliverQuit(); },
                              {"quit, no hub"}},
                      HubCase{"ActiveSceneChanged",
                              [](MonoCallback& h, auto& l) {
                                  h.eventActiveSceneChanged.Add(
                                      &h, [&l](Engine::Scene* from, Engine::Scene* to) {
                                          // Both names are read during the event, so the scene
                                          // being left must still be usable at that point.
                                          l.push_back(from->name() + ">" + to->name());
                                      });
                              },
                              [](Engine::Testing& e) {
                                  e.runtime().LoadScene(1);
                                  e.runtime().LoadScene(0);
                              },
                              {"Test>Next", "Next>Test"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonoCallbackTest, TheHubSurvivesSceneLoads) {
    MonoCallback* hub = Hub();
    Note(log, *hub, hub->eventUpdate, "u");
    // The listener was added before the load and must still be called after it; one step then
    // gives one entry.
    engine->runtime().LoadScene(1);
    engine->Step();
    EXPECT_EQ(Hub(), hub);
    EXPECT_EQ(log, (std::vector<std::string>{"u"}));
}

// A duplicate hub is destroyed by the base creation hook; it must not go on to listen to the
// runtime, or the next scene change would call a freed object.
TEST_F(MonoCallbackTest, ADuplicateHubLeavesNoListenerOnTheRuntime) {
    MonoCallback* hub = Hub();
    // Taken after the hub exists, so that its own listener is part of the count. Read any earlier,
    // the count would rise by one without a duplicate.
    int before = engine->runtime().activeSceneChanged.Count();
    Engine::GameObject::Create("second")->AddComponent<MonoCallback>();
    engine->Step();  // frees the duplicate
    EXPECT_EQ(engine->runtime().activeSceneChanged.Count(), before);
    std::vector<std::string> changes;
    hub->eventActiveSceneChanged.Add(
        hub, [&](Engine::Scene*, Engine::Scene* to) { changes.push_back(to->name()); });
    // The change reaches the surviving hub, and its listener hears of it once.
    engine->runtime().LoadScene(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Next"}));
}

TEST_F(MonoCallbackTest, AfterItsObjectIsDestroyedTheNextReadMakesANewHub) {
    MonoCallback* hub = Hub();
    Engine::Object::Destroy(hub->gameObject());
    // Destroying the object is not the same as quitting: the singleton must not count as gone for
    // good, or the next read could not make a new hub.
    EXPECT_FALSE(MonoSingleton<MonoCallback>::isDestroyed());
    engine->Step();
    MonoCallback* again = Hub();
    // Comparing with the old pointer would prove nothing, since that hub is freed and its address
    // may be used again.
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsAlive());
    // One listener: the old hub took its own away and the new hub added one.
    EXPECT_EQ(engine->runtime().activeSceneChanged.Count(), 1);
}

}  // namespace
