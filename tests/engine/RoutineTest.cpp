/*
 * Checks when delayed actions run and when the engine's clock runs fixed steps. Each test builds
 * its own Testing engine with a chosen frame length, attaches a Host and advances by whole frames
 * with Step, so timing is exact and needs no real waiting. Routine tests record the frame in which
 * an action ran, while clock tests count the "Fixed" entries the Host logged. The first Step often
 * serves as a warm-up, because a new Host is started in that frame's update phase, after its fixed
 * steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

// Logs its callbacks so that a test can count them afterwards.
class Host : public Behaviour {
public:
    // Must point at a live vector before the first Step, since both callbacks use it unchecked.
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override { log->push_back("Update@" + std::to_string(Time::frameCount())); }
    void FixedUpdate() override { log->push_back("Fixed"); }
};

// A wait and the frame that should end it.
struct RoutineCase {
    const char* name;
    Wait wait;
    // Frame (1-based) in which the action must run, with a 0.1 s frame and time scale 1.
    int expectedFrame;
};

void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaits : public ::testing::TestWithParam<RoutineCase> {};

// The routine starts after frame 1, at t = 0.1. Eight more frames go well past the latest expected
// one, so a routine that fired twice would show in runs.
TEST_P(RoutineWaits, RunOnceWhenTheWaitIsOver) {
    Testing engine(Testing::Options{0.1});
    std::vector<std::string> log;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->log = &log;
    engine.Step();  // frame 1: host started
    int ranAt = 0, runs = 0;
    host->StartRoutine(GetParam().wait, [&] {
        ranAt = Time::frameCount();
        ++runs;
    });
    for (int i = 0; i < 8; ++i) engine.Step();
    EXPECT_EQ(ranAt, GetParam().expectedFrame);
    EXPECT_EQ(runs, 1);
}

// Counts how often the Until condition is asked. It is polled once a frame from frame 2 on, so the
// third poll, in frame 4, is the first to succeed.
int g_counter = 0;

// RealSeconds starts at 0.1 s and is due at 0.6 s, the time of frame 6. FixedStep ends in frame 2,
// which holds several fixed steps, yet the action still runs once.
INSTANTIATE_TEST_SUITE_P(
    Engine, RoutineWaits,
    ::testing::Values(RoutineCase{"NextFrame", Wait::NextFrame(), 2},
                      // Started between frames, so it ends the next frame.
                      RoutineCase{"EndOfFrame", Wait::EndOfFrame(), 2},
                      RoutineCase{"FixedStep", Wait::FixedStep(), 2},
                      // 0.3 s of game time from t = 0.1: due at t = 0.4, frame 4.
                      RoutineCase{"Seconds", Wait::Seconds(0.3), 4},
                      RoutineCase{"RealSeconds", Wait::RealSeconds(0.5), 6},
                      RoutineCase{"Until", Wait::Until([] { return ++g_counter >= 3; }), 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, ScaledWaitsStopWithTimeScaleButRealOnesGoOn) {
    Testing engine(Testing::Options{0.1});
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
    host->log = &log;
    engine.Step();
    Time::timeScale(0);
    bool scaled = false, real = false;
    host->StartRoutine(Wait::Seconds(0.2), [&] { scaled = true; });
    host->StartRoutine(Wait::RealSeconds(0.2), [&] { real = true; });
    // Five frames pass 0.5 s of real time and no game time, so only the real wait can end.
    engine.Step(5);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::timeScale(1);
    // The scaled wait was held, not dropped: with the scale back at 1, three frames give 0.3 s,
    // enough for its 0.2 s.
    engine.Step(3);
    EXPECT_TRUE(scaled);
}

// Each way of ending or disabling the host must keep a pending action from running. The wait is
// 0.2 s and five frames give 0.5 s, so a surviving routine would have fired.
TEST(Routines, DieWithTheirHost) {
    struct Case {
        const char* name;
        void (*kill)(Host*);
    } cases[] = {
        {"destroyed", [](Host* h) { Object::Destroy(h); }},
        {"object destroyed", [](Host* h) { Object::Destroy(h->gameObject()); }},
        {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
        {"stopped", [](Host* h) { h->StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        Testing engine(Testing::Options{0.1});
        std::vector<std::string> log;
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        host->log = &log;
        bool ran = false;
        host->StartRoutine(Wait::Seconds(0.2), [&] { ran = true; });
        c.kill(host);
        engine.Step(5);
        EXPECT_FALSE(ran) << c.name;
    }
}

// Both routines have the same host and the same wait, so only the handle can tell them apart.
TEST(Routines, StopOneLeavesTheOthers) {
    Testing engine;
    std::vector<std::string> log;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->log = &log;
    bool a = false, b = false;
    RoutineHandle ha = host->StartRoutine(Wait::NextFrame(), [&] { a = true; });
    host->StartRoutine(Wait::NextFrame(), [&] { b = true; });
    host->StopRoutine(ha);
    engine.Step(2);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST(Routines, ChainedFromAnActionWaitTheirOwnTurn) {
    Testing engine;
    std::vector<std::string> log;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->log = &log;
    engine.Step();
    std::vector<int> frames;
    // The inner routine is started while frame 2 is still running its actions. If it joined that
    // same pass, the frames would be 2 and 2. Both lambdas refer to the test's own locals, so the
    // inner one may outlive the outer.
    host->StartRoutine(Wait::NextFrame(), [&] {
        frames.push_back(Time::frameCount());
        host->StartRoutine(Wait::NextFrame(), [&] { frames.push_back(Time::frameCount()); });
    });
    engine.Step(3);
    EXPECT_EQ(frames, (std::vector<int>{2, 3}));
}

TEST(Time, FixedStepsFollowScaledTime) {
    Testing engine(Testing::Options{0.05});
    std::vector<std::string> log;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->log = &log;
    engine.Step();  // Start happens in the update phase, after this frame's fixed steps
    log.clear();
    engine.Step(2);  // 0.1 s: five fixed steps of 0.02
    // The warm-up frame used two steps of its 0.05 s and left 0.01 over. With 0.1 s more there is
    // 0.11 s: five steps, and again 0.01 left for the next part.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Fixed"), 5);
    log.clear();
    Time::timeScale(0.5f);
    engine.Step(2);  // 0.05 s of game time plus the 0.01 left over: three steps
    EXPECT_EQ(std::count(log.begin(), log.end(), "Fixed"), 3);
    // Three frames at full scale and two at half give 0.15 + 0.05 = 0.2 s of game time, against 5
    // * 0.05 = 0.25 s unscaled.
    EXPECT_NEAR(Time::time(), 0.05 * 3 + 0.05, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 0.25, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
}

TEST(Time, LongFramesAreClampedToTheMaximumDelta) {
    // With a frame length of 0 Step adds no time of its own, so the five seconds advanced by hand
    // are the whole frame. The delta is capped, but the real time since startup is not.
    Testing engine(Testing::Options{0});
    engine.clock().Advance(5.0);
    engine.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0, 1e-6);
}

// A frame length that holds a whole number of fixed steps, and that number.
struct FixedRhythmCase {
    const char* name;
    double frameSeconds;
    float fixedDeltaTime;
    int stepsPerFrame;
};

void PrintTo(const FixedRhythmCase& c, std::ostream* os) { *os << c.name; }

class FixedRhythm : public ::testing::TestWithParam<FixedRhythmCase> {};

// Frames that hold a whole number of fixed steps must run exactly that many, every frame: time
// read back from the clock is a hair short now and then, and a lost step shows as a stutter.
TEST_P(FixedRhythm, FramesOfWholeFixedStepsRunThemAllEveryFrame) {
    const FixedRhythmCase& c = GetParam();
    Testing engine(Testing::Options{c.frameSeconds});
    Time::fixedDeltaTime(c.fixedDeltaTime);
    std::vector<std::string> log;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->log = &log;
    // The Host misses this frame's fixed steps, so counting starts with the next one.
    engine.Step();
    for (int frame = 0; frame < 3600; ++frame) {
        log.clear();
        engine.Step();
        // The count is checked frame by frame, because a step lost in one frame and made up in the
        // next would vanish in a total.
        ASSERT_EQ(std::count(log.begin(), log.end(), "Fixed"), c.stepsPerFrame) << "frame " << frame;
    }
}

// As a float, 1.0f / 60 lies slightly above a true sixtieth, so 0.05 s divided by it comes out
// just under 3. Plain truncation would run 2 steps where 3 are due.
INSTANTIATE_TEST_SUITE_P(Engine, FixedRhythm,
                         ::testing::Values(FixedRhythmCase{"SixtyHertz", 1.0 / 60, 1.0f / 60, 1},
                                           FixedRhythmCase{"ThirtyHertzFrames", 1.0 / 30, 1.0f / 60, 2},
                                           // The frame's float is a hair under three (six) steps.
                                           FixedRhythmCase{"TwentyHertzFrames", 0.05, 1.0f / 60, 3},
                                           FixedRhythmCase{"TenHertzFrames", 0.1, 1.0f / 60, 6},
                                           FixedRhythmCase{"FiftyHertz", 0.02, 0.02f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
