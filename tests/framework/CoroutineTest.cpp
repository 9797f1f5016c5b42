/*
 * Runs actions after waits of several kinds and checks the frame in which each one fires. A test
 * steps the engine to frame 1, schedules through CoroutineUtility, steps on and then compares
 * frame numbers or flags set by the action. The waits live on a CoroutineGlobal object, so the
 * later tests load a scene, destroy that host or quit the engine while actions are pending.
 * Rendering order is seen through a subsystem and a component that write to one shared log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "framework/Runtime/Async/Coroutine/CoroutineGlobal.h"
#include "framework/Runtime/Async/Coroutine/CoroutineUtility.h"

using namespace QorFramework;
using Engine::Time;

namespace {

// Frames of 0.1 s; the fixture's clock starts at 0 and the first frame ends at t = 0.1.
class CoroutineTest : public QorTests::QorFixture {
protected:
    std::vector<std::string> log;
};

struct WaitCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing; the action
    // to run comes in as their argument.
    void (*schedule)(std::function<void()>);
    // The frame in which the action runs when scheduled between frames 1 and 2.
    int expectedFrame;
};

// GoogleTest finds this overload by its argument and prints the case's name in messages instead of
// the bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class CoroutineWaits : public CoroutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(CoroutineWaits, RunTheActionOnceWhenTheWaitIsOver) {
    // Ends frame 1 at t = 0.1, so the scheduling below falls between frames 1 and 2.
    engine->Step();
    int runs = 0, frame = 0;
    GetParam().schedule([&] {
        ++runs;
        frame = Time::frameCount();
    });
    // Runs up to frame 9, past the latest expected frame 6, so an action that fired twice would
    // show in the count.
    engine->Step(8);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(frame, GetParam().expectedFrame);
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    CoroutineUtility, CoroutineWaits,
    ::testing::Values(
        WaitCase{"EndOfFrame",
                 [](std::function<void()> a) { CoroutineUtility::WaitForEndOfFrame(std::move(a)); }, 2},
        WaitCase{"FixedUpdate",
                 [](std::function<void()> a) { CoroutineUtility::WaitForFixedUpdate(std::move(a)); }, 2},
        // 0.3 s from t = 0.1 is due at t = 0.4, the end of frame 4.
        WaitCase{"Seconds",
                 [](std::function<void()> a) { CoroutineUtility::WaitForSeconds(0.3, std::move(a)); }, 4},
        WaitCase{"SecondsRealtime",
                 [](std::function<void()> a) { CoroutineUtility::WaitForSecondsRealtime(0.5, std::move(a)); },
                 6},
        WaitCase{
            "Start",
            [](std::function<void()> a) { CoroutineUtility::Start(Engine::Wait::NextFrame(), std::move(a)); },
            2},
        WaitCase{"CustomCondition",
                 [](std::function<void()> a) {
                     // A wait on a condition goes to the host directly; the condition first holds
                     // in frame 5, and the action runs in that same frame.
                     MonoSingleton<CoroutineGlobal>::instance()->StartInstruction(
                         [] { return Time::frameCount() >= 5; }, std::move(a));
                 },
                 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct RandomCase {
    const char* name;
    float min, max;
    uint32_t word;  // what the random source gives
    int expectedFrame;
};

void PrintTo(const RandomCase& c, std::ostream* os) {
    *os << c.name;
}

class CoroutineRandomWaits : public CoroutineTest, public ::testing::WithParamInterface<RandomCase> {
protected:
    // The generator set in the test refers to locals of the test body, so it must be gone before a
    // later test draws a number.
    ~CoroutineRandomWaits() override { Engine::Random::SetGenerator(nullptr); }
};

// Scheduled at t = 0.1 with 0.1 s frames: a delay of d seconds runs in frame 1 + 10 d.
TEST_P(CoroutineRandomWaits, DrawTheDelayOnceWithinBothEnds) {
    const RandomCase& c = GetParam();
    engine->Step();
    int draws = 0;
    Engine::Random::SetGenerator([&] {
        ++draws;
        return c.word;
    });
    int frame = 0;
    CoroutineUtility::WaitForSecondsWithRandomInterval(c.min, c.max, [&] { frame = Time::frameCount(); });
    // Reaches frame 41, well past the latest expected frame 31.
    engine->Step(40);
    EXPECT_EQ(frame, c.expectedFrame);
    // One draw even when both ends are equal, and no new draw while the frames of the wait go by.
    EXPECT_EQ(draws, 1);
}

// A word of 0 gives the minimum of 1 s, hence frame 1 + 10 = 11, and the largest word gives the
// full 3 s, hence frame 31. The upper end is part of the range.
INSTANTIATE_TEST_SUITE_P(CoroutineUtility, CoroutineRandomWaits,
                         ::testing::Values(RandomCase{"EqualEndsWaitExactly", 2, 2, 0x80000000u, 21},
                                           RandomCase{"LowestDrawIsTheMinimum", 1, 3, 0, 11},
                                           RandomCase{"HighestDrawIsTheMaximum", 1, 3, 0xFFFFFFFFu, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, GameTimeWaitsHoldWhileTimeIsStoppedRealTimeOnesDoNot) {
    engine->Step();
    Time::timeScale(0);
    bool scaled = false, real = false;
    CoroutineUtility::WaitForSeconds(1, [&] { scaled = true; });
    CoroutineUtility::WaitForSecondsRealtime(1, [&] { real = true; });
    // Twelve frames are 1.2 s of real time, enough for the real-time wait of 1 s and not a step
    // forward for the scaled one.
    engine->Step(12);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::timeScale(1);
    // The scaled wait still owes its whole second, which is exactly these ten frames.
    engine->Step(10);
    EXPECT_TRUE(scaled);
}

// Notes the frame number at each render, giving the log something to order the actions against.
class RenderMark : public Engine::Subsystem {
public:
    explicit RenderMark(std::vector<std::string>* log) : _log(log) {}
    void Render() override { _log->push_back("render@" + std::to_string(Time::frameCount())); }

private:
    std::vector<std::string>* _log;
};

class Scheduler : public Engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override {
        // Every frame shows something new, so every frame renders.
        Engine::Runtime::MarkDirty();
        // Asks once, from inside frame 2, which is the difference from the waits above that are
        // scheduled between frames.
        if (Time::frameCount() != 2) return;
        // The pointer to the log is copied into the action, so the action does not refer to the
        // component when it runs.
        CoroutineUtility::WaitForEndOfFrame(
            [l = log] { l->push_back("action@" + std::to_string(Time::frameCount())); });
    }
};

TEST_F(CoroutineTest, EndOfFrameAskedDuringAFrameRunsInThatFrameAfterRendering) {
    engine->runtime().AddSubsystem<RenderMark>(&log);
    Engine::GameObject::Create("scheduler")->AddComponent<Scheduler>()->log = &log;
    engine->Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"render@1", "render@2", "action@2", "render@3"}));
}

TEST_F(CoroutineTest, AnActionScheduledBeforeASceneLoadRunsAfterIt) {
    engine->runtime().RegisterScene(1, "Next", [](Engine::Scene&) {});
    engine->Step();
    bool ran = false;
    CoroutineUtility::WaitForSeconds(0.5, [&] { ran = true; });
    engine->runtime().LoadScene(1);
    // The wait of 0.5 s from t = 0.1 is due in frame 6, and these steps reach frame 7. The host
    // has to outlive the old scene for the action to run.
    engine->Step(6);
    EXPECT_EQ(engine->runtime().activeScene()->name(), "Next");
    EXPECT_TRUE(ran);
}

TEST_F(CoroutineTest, StoppedOrHostlessActionsNeverRun) {
    engine->Step();
    bool stopped = false, orphaned = false;
    Engine::RoutineHandle h = CoroutineUtility::Start(Engine::Wait::Seconds(0.2), [&] { stopped = true; });
    ASSERT_TRUE(h);
    CoroutineUtility::Stop(h);
    CoroutineUtility::Stop(Engine::RoutineHandle{12345});  // not running: nothing happens
    CoroutineUtility::WaitForSeconds(0.2, [&] { orphaned = true; });
    // Destroying the host drops the waits it carries. Both waits were due in frame 3, within the
    // five steps below, so silence means they were dropped and not merely late.
    Engine::Object::Destroy(MonoSingleton<CoroutineGlobal>::instance()->gameObject());
    CoroutineUtility::Stop(h);  // host destroyed: ignored
    engine->Step(5);
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(orphaned);
}

TEST_F(CoroutineTest, AFailingActionStopsOnlyItselfAndAnEmptyOneIsSkipped) {
    engine->Step();
    std::vector<int> ran;
    // The three actions fall due in the same frame. The exception is caught and logged, and the
    // third action still has to run.
    CoroutineUtility::WaitForEndOfFrame([] { throw std::runtime_error("boom"); });
    CoroutineUtility::WaitForEndOfFrame(nullptr);
    CoroutineUtility::WaitForEndOfFrame([&] { ran.push_back(1); });
    engine->Step(2);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(Logged("boom"));
}

TEST_F(CoroutineTest, AfterQuitNothingIsScheduled) {
    engine->Step();
    // Creates the host before the quit, so the refusal below comes from the quit and not from a
    // host that was never made.
    MonoSingleton<CoroutineGlobal>::instance();
    engine->runtime().DeliverQuit();
    bool ran = false;
    // The caller learns of the refusal from an empty handle, and the log names the host.
    EXPECT_FALSE(CoroutineUtility::Start(Engine::Wait::NextFrame(), [&] { ran = true; }));
    CoroutineUtility::WaitForEndOfFrame([&] { ran = true; });
    engine->Step(2);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Logged("CoroutineGlobal"));
}

}  // namespace
