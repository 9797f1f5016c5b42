/*
 * Pins down the life of a single tween: when it reads its start, how it advances, turns, loops and
 * ends, and which callbacks fire on the way. The tests step an engine with fixed frames, mostly
 * 0.125 s, so a linear tween from 0 to 10 over one second gains 1.25 a frame and the expected
 * values follow by arithmetic. Tables of cases cover variants of one rule, such as time scales,
 * loop types and update phases. Later tests deal with calls made from inside callbacks, destroyed
 * targets and the phase of the frame in which a tween is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

using TweenerTest = TweenFixture;

// The delay takes two frames, and the start is read when it is over, not when the tween is built.
// The 2 read then is kept: going back and restarting both return to it, even though value was
// changed to 7 in between.
TEST_F(TweenerTest, StartValueIsReadWhenTheTweenStartsAndKeptForItsLife) {
    auto t = FloatTo(10, 1)->SetDelay(0.25f)->SetAutoKill(false);
    Step();  // inside the delay
    EXPECT_FLOAT_EQ(value, 0);
    value = 2;  // moved by someone else before the tween starts
    Step();     // the delay is over: the tween starts from 2
    EXPECT_FLOAT_EQ(t->startValue(), 2);
    Step(4);
    EXPECT_FLOAT_EQ(value, 6);

    t->PlayBackwards();
    Step(4);
    EXPECT_FLOAT_EQ(value, 2);

    value = 7;
    t->Restart();
    EXPECT_FLOAT_EQ(value, 2) << "Restart shows the start kept from the first start at once";
    Step(2);  // the delay plays again
    EXPECT_FLOAT_EQ(value, 2);
    Step(8);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(t->IsComplete());
}

// act ends a running tween; value and events are what must be found right after it, before another
// frame runs.
struct EndCase {
    const char* name;
    std::function<void(Tween&)> act;
    float value;
    Events events;
};

// Lets GoogleTest name the case in its output instead of dumping the bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class KillVersusComplete : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

// Each case acts after four frames, at value 5, with the earlier update events cleared. The four
// frames afterwards would finish a tween that was still alive, so they show that neither value nor
// log changes any more.
TEST_P(KillVersusComplete, EndsAtOnceWithTheRightCallbacks) {
    auto t = FloatTo(10, 1)
                 ->OnUpdate(Record("update"))
                 ->OnStepComplete(Record("step"))
                 ->OnComplete(Record("complete"))
                 ->OnKill(Record("kill"));
    Step(4);
    TakeEvents();
    GetParam().act(*t);
    EXPECT_FLOAT_EQ(value, GetParam().value);
    EXPECT_EQ(TakeEvents(), GetParam().events);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
    Step(4);
    EXPECT_FLOAT_EQ(value, GetParam().value);
    EXPECT_TRUE(events.empty());
}

// Kill leaves the value at 5 and reports the kill alone. Completing first writes the end value and
// reports it as an ordinary last update, and the kill comes last because auto-kill is on.
INSTANTIATE_TEST_SUITE_P(
    Engine, KillVersusComplete,
    ::testing::Values(
        EndCase{"Kill", [](Tween& t) { t.Kill(); }, 5, {"kill"}},
        EndCase{
            "KillAndComplete", [](Tween& t) { t.Kill(true); }, 10, {"update", "step", "complete", "kill"}},
        EndCase{"Complete", [](Tween& t) { t.Complete(); }, 10, {"update", "step", "complete", "kill"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shared pointer keeps the object valid after the tween has ended, so callers may hold on to a
// handle without asking whether it is still active. No call may revive it, move the value or fire
// a callback.
TEST_F(TweenerTest, EveryCallOnAFinishedHandleIsASafeNoOp) {
    auto t = FloatTo(10, 0.25f)
                 ->OnComplete(Record("complete"))
                 ->OnKill(Record("kill"))
                 ->OnRewind(Record("rewind"));
    Step(2);
    EXPECT_EQ(TakeEvents(), (Events{"complete", "kill"}));
    ASSERT_FALSE(t->IsActive());

    t->Play();
    t->PlayBackwards();
    t->PlayForward();
    t->Flip();
    t->TogglePause();
    t->Restart();
    t->Rewind();
    t->Goto(0.1f, true);
    t->Complete();
    t->Kill(true);
    EXPECT_EQ(t->SetEase(Ease::InBack)->SetDelay(1), t) << "setters keep handing back the same handle";
    Step(4);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
}

// The first frame reports play before start, and start before the first update. The second Pause
// adds no event, and the paused frame brings no update and no time, so the two running frames make
// up the 0.25 s. In the last frame the update precedes step, complete and kill.
TEST_F(TweenerTest, LifecycleCallbacksRunInOrder) {
    auto t = FloatTo(1, 0.25f)
                 ->OnStart(Record("start"))
                 ->OnPlay(Record("play"))
                 ->OnPause(Record("pause"))
                 ->OnUpdate(Record("update"))
                 ->OnStepComplete(Record("step"))
                 ->OnComplete(Record("complete"))
                 ->OnRewind(Record("rewind"))
                 ->OnKill(Record("kill"));
    Step();
    t->Pause();
    t->Pause();
    Step();
    t->Play();
    Step();
    EXPECT_EQ(TakeEvents(),
              (Events{"play", "start", "update", "pause", "play", "update", "step", "complete", "kill"}));
}

// turnValue and eventsBeforeTurn describe the state after forwardFrames, just before the direction
// changes.
struct BackwardsCase {
    const char* name;
    int forwardFrames;
    float turnValue;
    Events eventsBeforeTurn;
};

void PrintTo(const BackwardsCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayingBackwards : public TweenFixture, public ::testing::WithParamInterface<BackwardsCase> {};

TEST_P(PlayingBackwards, RunsBackToTheStartAndWaitsThere) {
    auto t = FloatTo(10, 1)
                 ->SetAutoKill(false)
                 ->OnStepComplete(Record("step"))
                 ->OnComplete(Record("complete"))
                 ->OnRewind(Record("rewind"))
                 ->OnKill(Record("kill"));
    Step(GetParam().forwardFrames);
    EXPECT_FLOAT_EQ(value, GetParam().turnValue);
    EXPECT_EQ(TakeEvents(), GetParam().eventsBeforeTurn);

    t->PlayBackwards();
    EXPECT_TRUE(t->IsBackwards());
    Step(2);
    EXPECT_FLOAT_EQ(value, GetParam().turnValue - 2.5f);
    EXPECT_TRUE(events.empty());
    // More frames than the way back needs: from the middle two of the four are left over, from the
    // end two of the eight. They show that the tween waits at 0 and reports the start once.
    Step(GetParam().forwardFrames);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(TakeEvents(), (Events{"step", "rewind"}))
        << "reaching the start is told once, and is no completion";
    EXPECT_TRUE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(t->IsComplete());
    Step(3);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(events.empty());

    // Waiting at the start is not the end of its life: the same tween runs the full second again
    // and completes once more. No kill is recorded, since auto-kill is off.
    t->PlayForward();
    Step(8);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(TakeEvents(), (Events{"step", "complete"}));
}

INSTANTIATE_TEST_SUITE_P(Engine, PlayingBackwards,
                         ::testing::Values(BackwardsCase{"FromTheMiddle", 4, 5, {}},
                                           BackwardsCase{"FromTheEnd", 8, 10, {"step", "complete"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// framesToEnd is 1 s divided by 0.125 s and by both scales: 8 / (2 * 0.5) = 8 when both apply, 8 /
// 0.5 = 16 when one halves the speed.
struct ScaleCase {
    const char* name;
    float tweenScale;
    float globalScale;
    int framesToEnd;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeScales : public TweenFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScales, MultiplyTheTweensTime) {
    Tweens::timeScale(GetParam().globalScale);
    auto t = FloatTo(10, 1)->SetTimeScale(GetParam().tweenScale);
    // Stops one frame short, so that a tween finishing too early fails here and one finishing too
    // late fails after the next step.
    Step(GetParam().framesToEnd - 1);
    EXPECT_TRUE(t->IsActive());
    EXPECT_LT(value, 10);
    Step();
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Engine, TimeScales,
                         ::testing::Values(ScaleCase{"Plain", 1, 1, 8}, ScaleCase{"TweenTwice", 2, 1, 4},
                                           ScaleCase{"TweenHalf", 0.5f, 1, 16},
                                           ScaleCase{"GlobalHalf", 1, 0.5f, 16},
                                           ScaleCase{"BothTogether", 2, 0.5f, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// SetUpdate(true) detaches a tween from the game's time scale. Four paused frames move it to 5 and
// the other not at all; at half speed the next four give the scaled one 0.25 s, so 2.5, while the
// independent one finishes.
TEST_F(TweenerTest, ScaledTimeStopsWithTheGameButIndependentTweensGoOn) {
    float scaled = 0, independent = 0;
    FloatTo(10, 1, &scaled);
    FloatTo(10, 1, &independent)->SetUpdate(true);
    Time::timeScale(0);
    Step(4);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(independent, 5);
    Time::timeScale(0.5f);
    Step(4);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(independent, 10);
}

struct LoopCase {
    const char* name;
    LoopType type;
    std::vector<float> values;  // after frames 1, 4, 5, 8 and 10 of 0.3125 s
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// Frame 4 ends at 1.25 s, so 0.25 s must carry over into the second loop, where Restart shows 2.5.
// Dropping the remainder at a boundary would show 0 there and delay everything after it. Frame 10
// reaches 3.125 s, past the end at 3 s, and must hold the final value.
TEST_P(Loops, RepeatWithoutLosingLeftOverTime) {
    // 0.3125 s frames do not divide the loop, so each boundary leaves time that belongs to the next loop.
    UseFrames(0.3125);
    int steps = 0, completes = 0;
    FloatTo(10, 1)->SetLoops(3, GetParam().type)->OnStepComplete([&] { ++steps; })->OnComplete([&] {
        ++completes;
    });
    std::vector<float> seen;
    for (int frame = 1; frame <= 10; ++frame) {
        Step();
        if (frame == 1 || frame == 4 || frame == 5 || frame == 8 || frame == 10) seen.push_back(value);
    }
    ASSERT_EQ(seen.size(), GetParam().values.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], GetParam().values[i], 1e-4) << "sample " << i;
    // The end of the last loop counts as a step too, next to the single completion.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

// At frame 5, 0.5625 s into the second loop, Yoyo runs back and shows 10 - 5.625 = 4.375, while
// Incremental adds the finished loop and shows 15.625. Three Yoyo loops end on a forward one, so
// at 10.
INSTANTIATE_TEST_SUITE_P(
    Engine, Loops,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, {3.125f, 2.5f, 5.625f, 5, 10}},
                      LoopCase{"Yoyo", LoopType::Yoyo, {3.125f, 7.5f, 4.375f, 5, 10}},
                      LoopCase{"Incremental", LoopType::Incremental, {3.125f, 12.5f, 15.625f, 25, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// With -1 loops there is no end to jump to: Complete does nothing, the duration is infinite, and
// Kill(true) kills without reporting a completion. The 2.5 s hold five loops of 0.5 s, each told
// as a step.
TEST_F(TweenerTest, EndlessLoopsNeverCompleteAndIgnoreComplete) {
    int steps = 0;
    auto t =
        FloatTo(10, 0.5f)->SetLoops(-1)->OnStepComplete([&] { ++steps; })->OnComplete(Record("complete"));
    Step(20);  // 2.5 s
    EXPECT_EQ(steps, 5);
    t->Complete();
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(std::isinf(t->Duration()));
    t->Kill(true);  // nothing to complete: it just dies
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(events.empty());
}

// frame is the frame in which the call must run: 0.5 s takes 4 frames at full speed and 8 at half
// speed.
struct DelayedCallCase {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    int frame;  // 0: never within 10 frames
};

void PrintTo(const DelayedCallCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayedCalls : public TweenFixture, public ::testing::WithParamInterface<DelayedCallCase> {};

TEST_P(DelayedCalls, RunOnceAfterTheirTime) {
    Time::timeScale(GetParam().timeScale);
    int ranAt = 0, runs = 0;
    auto call = Tweens::DelayedCall(
        0.5f,
        [&] {
            ranAt = Time::frameCount();
            ++runs;
        },
        GetParam().ignoreTimeScale);
    // Ten frames leave room for a second run at frame 8, so the count below also shows that the
    // call does not repeat.
    Step(10);
    EXPECT_EQ(ranAt, GetParam().frame);
    EXPECT_EQ(runs, GetParam().frame ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Engine, DelayedCalls,
                         ::testing::Values(DelayedCallCase{"Unscaled_WhilePaused", true, 0, 4},
                                           DelayedCallCase{"Scaled_WhilePaused", false, 0, 0},
                                           DelayedCallCase{"Scaled", false, 1, 4},
                                           DelayedCallCase{"Scaled_HalfSpeed", false, 0.5f, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenerTest, AKilledDelayedCallNeverRuns) {
    bool ran = false;
    auto call = Tweens::DelayedCall(0.25f, [&] { ran = true; });
    // One frame is half of the 0.25 s, so the kill comes while the call is still waiting.
    Step();
    call->Kill();
    Step(4);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(call->IsActive());
}

struct TargetCase {
    const char* name;
    // Makes a tween that dies with `victim`, animating `value`.
    std::function<std::shared_ptr<Tween>(TweenFixture&, GameObject* victim)> make;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyedTargets : public TweenFixture, public ::testing::WithParamInterface<TargetCase> {};

// Unlike an ordinary kill, the death of the target also silences OnKill, because a callback might
// use the object that is going away.
TEST_P(DestroyedTargets, KillTheirTweenWithoutAnyCallback) {
    GameObject* victim = GameObject::Create("victim");
    auto t = GetParam().make(*this, victim);
    t->OnUpdate(Record("update"))
        ->OnComplete(Record("complete"))
        ->OnKill(Record("kill"))
        ->OnRewind(Record("rewind"));
    Step(2);
    // Proves that the tween was running and its callbacks were connected; without this the empty
    // log at the end would prove nothing.
    ASSERT_FALSE(events.empty());
    TakeEvents();
    Object::Destroy(victim);
    Step();  // the object's memory is freed at the end of this frame
    EXPECT_FALSE(t->IsActive());
    Step(10);
    t->Complete();
    t->Kill();
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(Engine, DestroyedTargets,
                         ::testing::Values(TargetCase{"Target",
                                                      [](TweenFixture&, GameObject* v) {
                                                          return Tweens::Move(v->transform(), {5, 0, 0}, 1);
                                                      }},
                                           TargetCase{"Link",
                                                      [](TweenFixture& f, GameObject* v) {
                                                          // This tween animates a plain float and has no
                                                          // object of its own to follow, so the link ties it
                                                          // to the victim's life.
                                                          return f.FloatTo(10, 1)->SetLink(v);
                                                      }},
                                           TargetCase{"InsideASequence",
                                                      [](TweenFixture& f, GameObject* v) {
                                                          // After two frames the head is at 0.25 s, still in
                                                          // the first tween, which does not use the victim.
                                                          // The loss of a later tween's target still ends the
                                                          // whole sequence.
                                                          return Tweens::NewSequence()
                                                              ->Append(f.FloatTo(10, 0.5f))
                                                              ->Append(Tweens::Scale(v->transform(), 2, 1));
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The transform is the key: both tweens on a go and the one on b stays. The kill returns how many
// it ended, and the ends are in place as soon as it returns. Only the tween of b gets a linear
// ease, since its value alone is checked half-way.
TEST_F(TweenerTest, KillByTargetKillsEveryTweenOfThatTarget) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    auto moveA = Tweens::Move(a, {4, 0, 0}, 1);
    auto scaleA = Tweens::Scale(a, 3, 1);
    auto moveB = Tweens::Move(b, {4, 0, 0}, 1)->SetEase(Ease::Linear);
    Step(4);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_FALSE(moveA->IsActive());
    EXPECT_FALSE(scaleA->IsActive());
    EXPECT_TRUE(moveB->IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_FLOAT_EQ(a->position().x, 4) << "complete = true jumps to the end first";
    EXPECT_FLOAT_EQ(a->localScale().y, 3);
    EXPECT_FLOAT_EQ(b->position().x, 2);
}

TEST_F(TweenerTest, ATweenMadeDuringAnUpdateStartsOnTheNextOne) {
    float second = 0;
    std::shared_ptr<Tweener<float>> follower;
    FloatTo(1, 0.25f)->OnComplete([&] { follower = FloatTo(10, 1, &second); });
    Step(2);
    ASSERT_TRUE(follower);
    EXPECT_FLOAT_EQ(second, 0);
    EXPECT_FLOAT_EQ(follower->Elapsed(), 0);
    Step();
    EXPECT_FLOAT_EQ(second, 1.25f);
}

// The tweens update in the order they were made. In the first frame a moves to 1.25, then its
// callback kills itself and b, whose OnKill kills all the rest while the update is still going on.
// Neither b nor c has had its turn, so both stay at 0, and c reports its kill once.
TEST_F(TweenerTest, KillingTweensFromTheirOwnCallbacksIsSafe) {
    float a = 0, b = 0, c = 0;
    // Declared before the tweens are made, because the callbacks refer to handles that are
    // assigned later; they run only once Step is called.
    std::shared_ptr<Tweener<float>> ta, tb, tc;
    ta = FloatTo(10, 1, &a)->OnUpdate([&] {
        ta->Kill();
        tb->Kill();
    });
    tb = FloatTo(10, 1, &b)->OnKill([&] { Tweens::KillAll(); });
    tc = FloatTo(10, 1, &c)->OnKill(Record("c killed"));
    Step(3);
    EXPECT_FLOAT_EQ(a, 1.25f);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(c, 0) << "killed by b's OnKill before its turn came";
    EXPECT_EQ(TakeEvents(), (Events{"c killed"}));
    for (auto* t : {ta.get(), tb.get(), tc.get()}) EXPECT_FALSE(t->IsActive());
}

// An exception ends only the tween that raised it. It is killed in the first frame, so two frames
// log a single message, and the other tween gets both frames, 2.5 in value.
TEST_F(TweenerTest, ATweenWhoseCallbackThrowsIsKilledAndTheOthersGoOn) {
    std::vector<std::string> logged;
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    float other = 0;
    auto bad = FloatTo(10, 1)->OnUpdate([] { throw std::runtime_error("boom"); });
    FloatTo(10, 1, &other);
    Step(2);
    // Restored before logged goes out of scope, because the sink holds a reference to it.
    Log::SetSink(previous);
    EXPECT_FALSE(bad->IsActive());
    EXPECT_FLOAT_EQ(other, 2.5f);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

// Samples a float during LateUpdate, which tells whether a tween had already written it at that
// point of the frame. source is borrowed and has to be set before the first frame, as it is read
// without a check.
class ValueProbe : public Behaviour {
public:
    const float* source = nullptr;
    float seenInLateUpdate = -1;

protected:
    void LateUpdate() override { seenInLateUpdate = *source; }
};

struct UpdateKindCase {
    const char* name;
    UpdateType type;
    float seenInLateUpdate;
    float afterTheFrame;
};

void PrintTo(const UpdateKindCase& c, std::ostream* os) {
    *os << c.name;
}

class UpdateKinds : public TweenFixture, public ::testing::WithParamInterface<UpdateKindCase> {};

// One frame separates the phases. A normal tween has moved to 1.25 before LateUpdate looks,
// whereas a late one still shows 0 there and reaches 1.25 by the end of the frame. A fixed one
// advances by whole fixed steps, 6 * 0.02 s = 0.12 s, so it reaches 1.2.
TEST_P(UpdateKinds, AdvanceInTheirPhaseOfTheFrame) {
    auto* probe = GameObject::Create("probe")->AddComponent<ValueProbe>();
    probe->source = &value;
    FloatTo(10, 1)->SetUpdate(GetParam().type);
    Step();
    EXPECT_NEAR(probe->seenInLateUpdate, GetParam().seenInLateUpdate, 1e-5);
    EXPECT_NEAR(value, GetParam().afterTheFrame, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Engine, UpdateKinds,
                         ::testing::Values(UpdateKindCase{"Normal", UpdateType::Normal, 1.25f, 1.25f},
                                           UpdateKindCase{"Late", UpdateType::Late, 0, 1.25f},
                                           // Six fixed steps of 0.02 s fit in the 0.125 s frame.
                                           UpdateKindCase{"Fixed", UpdateType::Fixed, 1.2f, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// initial is in place before the tween is made. rightAway is the value after configure with no
// frame run yet, which separates options that write at once from those that wait for the start.
struct OptionCase {
    const char* name;
    float initial;
    float end;
    float duration;
    std::function<void(Tweener<float>&)> configure;
    float rightAway, afterHalfSecond, afterOneSecond;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenerOptions : public TweenFixture, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(TweenerOptions, ShapeTheValues) {
    const OptionCase& c = GetParam();
    value = c.initial;
    auto t = FloatTo(c.end, c.duration);
    c.configure(*t);
    EXPECT_FLOAT_EQ(value, c.rightAway);
    Step(4);
    EXPECT_FLOAT_EQ(value, c.afterHalfSecond);
    Step(4);
    EXPECT_FLOAT_EQ(value, c.afterOneSecond);
    EXPECT_FALSE(t->IsActive()) << "every case ends within the second";
}

// Relative adds 3 to the start 2 and ends at 5. From swaps the ends and shows its start at once:
// 10 falling to 2, or 2 + 3 = 5 falling to 2 when relative. SetStartValue waits for the first
// frame, so 2 stays until then. Snapping turns 1.3 into 1 and 2.6 into 3. OutQuad gives 1 - 0.5 *
// 0.5 = 0.75 half-way, and InBack without overshoot is a plain cube, 0.5 * 0.5 * 0.5 = 0.125.
INSTANTIATE_TEST_SUITE_P(
    Engine, TweenerOptions,
    ::testing::Values(
        OptionCase{"Relative", 2, 3, 1, [](Tweener<float>& t) { t.SetRelative(); }, 2, 3.5f, 5},
        OptionCase{"From", 2, 10, 1, [](Tweener<float>& t) { t.From(); }, 10, 6, 2},
        OptionCase{"FromRelative", 2, 3, 1, [](Tweener<float>& t) { t.From(true); }, 5, 3.5f, 2},
        OptionCase{"StartValue", 2, 10, 1, [](Tweener<float>& t) { t.SetStartValue(4); }, 2, 7, 10},
        OptionCase{"Snapping", 0, 2.6f, 1, [](Tweener<float>& t) { t.SetSnapping(); }, 0, 1, 3},
        // 10 units at 20 units per second: done in half a second.
        OptionCase{"SpeedBased", 0, 10, 20, [](Tweener<float>& t) { t.SetSpeedBased(); }, 0, 10, 10},
        OptionCase{"DefaultEaseIsOutQuad", 0, 1, 1, [](Tweener<float>& t) { t.SetEase(Ease::Unset); }, 0,
                   0.75f, 1},
        OptionCase{"BackOvershoot", 0, 1, 1, [](Tweener<float>& t) { t.SetEase(Ease::InBack, 0); }, 0, 0.125f,
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// Ease::Unset stands for the current default, so half-way the tween shows 0.5 * 0.5 = 0.25 instead
// of the 0.75 of OutQuad.
TEST_F(TweenerTest, TheDefaultEaseIsSettable) {
    Tweens::defaultEase(Ease::InQuad);
    FloatTo(1, 1)->SetEase(Ease::Unset);
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

// Without autoplay a new tween gets no time and fires nothing until Play is called, and Play
// reports at once instead of in the next frame. The 0.5 s count from there, so the two idle frames
// are not taken off.
TEST_F(TweenerTest, WithAutoplayOffNewTweensWaitForPlay) {
    Tweens::defaultAutoPlay(false);
    Tweens::defaultAutoKill(false);
    auto t = FloatTo(10, 0.5f)->OnPlay(Record("play"));
    EXPECT_FALSE(t->IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(events.empty());
    t->Play();
    EXPECT_EQ(TakeEvents(), (Events{"play"}));
    Step(4);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(t->IsActive()) << "auto-kill was off by default too";
}

TEST_F(TweenerTest, WholeNumberTweensRound) {
    int count = 100;
    std::vector<int> shown;
    auto t = Tweens::Value<int>(100, 112, 1, [&](int v) { count = v; })->SetEase(Ease::Linear)->OnUpdate([&] {
        shown.push_back(count);
    });
    Step(3);
    EXPECT_EQ(count, 104) << "104.5 rounds to the even neighbour";
    Step(5);
    EXPECT_EQ(count, 112);
    EXPECT_EQ(shown, (std::vector<int>{102, 103, 104, 106, 108, 109, 110, 112}));
}

// Goto writes the value at once and leaves the tween paused unless its second argument is true.
// Jumping fires no completion, even onto the very end; playing on from there does, on the next
// frame.
TEST_F(TweenerTest, GotoSeeksWithoutCompletingAndThenPausesOrPlays) {
    auto t = FloatTo(10, 1)->OnComplete(Record("complete"))->OnKill(Record("kill"));
    t->Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(t->IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(value, 5);
    t->Goto(0.75f, true);
    Step(2);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(TakeEvents(), (Events{"complete", "kill"}));

    // Reset so that the second tween starts from 0 again; from 10 to 10 its jump could not be
    // seen.
    value = 0;
    auto u = FloatTo(10, 1)->OnComplete(Record("complete"));
    u->Goto(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(u->IsComplete());
    EXPECT_TRUE(u->IsActive()) << "a jump to the end is not a completion";
    EXPECT_TRUE(events.empty());
    u->Play();
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"complete"}));
    EXPECT_FALSE(u->IsActive());
}

// Rewind acts at once: it puts the start value back, pauses and reports, but stays silent when the
// tween has not moved yet.
TEST_F(TweenerTest, RewindPausesAtTheStartAndRestartCanSkipTheDelay) {
    auto t = FloatTo(10, 1)->SetDelay(0.5f)->OnRewind(Record("rewind"));
    t->Rewind();
    EXPECT_TRUE(events.empty()) << "nothing moved, nothing to rewind";
    t->Play();
    Step(8);  // 0.5 s delay, then 0.5 s of the tween
    EXPECT_FLOAT_EQ(value, 5);
    t->Rewind();
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(TakeEvents(), (Events{"rewind"}));
    Step(2);
    EXPECT_FLOAT_EQ(value, 0);
    // Passing false leaves out the delay, so two frames give 2.5. With the delay of four frames
    // the value would still be 0.
    t->Restart(false);
    Step(2);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

// A tween that cannot run is still returned as a handle, so chained setters need no null check. It
// is inactive from the start, logs one message and never calls back.
TEST_F(TweenerTest, WithoutAManagerOrATargetTheHandleIsDeadAndLogged) {
    std::vector<std::string> logged;
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    auto noTarget =
        Tweens::Move(nullptr, {1, 1, 1}, 1)->SetEase(Ease::OutBack)->OnComplete(Record("complete"));
    EXPECT_FALSE(noTarget->IsActive());
    EXPECT_EQ(logged.size(), 1u);

    // The fixture's engine goes first, so that no manager is left for the next tween to find.
    engine.reset();
    Testing bare;  // no TweenManager
    auto orphan = FloatTo(10, 1)->SetLoops(2);
    bare.Step(10);
    Log::SetSink(previous);
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_TRUE(events.empty());
}

// Runs a hook once, in the phase of the frame a case names.
enum class MadeIn { BetweenFrames, BeginFrame, Update, FixedUpdate, LateUpdate };

class PhaseHooks : public Behaviour {
public:
    std::function<void()> update, fixedUpdate, lateUpdate;

protected:
    void Update() override { Run(update); }
    void FixedUpdate() override { Run(fixedUpdate); }
    void LateUpdate() override { Run(lateUpdate); }

private:
    static void Run(std::function<void()>& hook) {
        // Emptied before the call, so a hook runs in one frame only and may set a new one without
        // losing it.
        if (auto fn = std::exchange(hook, nullptr)) fn();
    }
};

// Platform events are delivered in BeginFrame: pointer handlers run there.
class BeginFrameHook : public Subsystem {
public:
    std::function<void()> hook;
    void BeginFrame() override {
        if (auto fn = std::exchange(hook, nullptr)) fn();
    }
};

// where is the phase in which the timer is made, and type the phase in which it is advanced; the
// two together decide whether its update is still to come in that same frame.
struct MadeDuringAFrameCase {
    const char* name;
    MadeIn where;
    UpdateType type;
};

void PrintTo(const MadeDuringAFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class TimersMadeDuringAFrame : public TweenFixture, public ::testing::WithParamInterface<MadeDuringAFrameCase> {};

// A timer measures from its creation: whatever phase makes it, the frame that was already under
// way when it was made does not count towards it.
TEST_P(TimersMadeDuringAFrame, MeasureTheirTimeFromTheirCreation) {
    const MadeDuringAFrameCase& c = GetParam();
    // 1/64 s is exact in binary, so 16 frames add up to exactly 0.25 s and the frame of firing
    // does not hang on rounding.
    UseFrames(1.0 / 64);
    // Tweens in the fixed phase then advance by the same amount per frame as the others, and one
    // expected frame count fits all cases.
    Time::fixedDeltaTime(1.0f / 64);  // one fixed step a frame
    auto* beginFrame = engine->runtime().AddSubsystem<BeginFrameHook>();
    auto* hooks = GameObject::Create("hooks")->AddComponent<PhaseHooks>();
    Step();

    int firedAt = -1;
    float progress = -1;
    // Makes a delayed call and a tween of equal length. The call shows when the time is over, the
    // tween whether it runs evenly up to there. Both keep references to locals of this test, which
    // outlive every Step below.
    auto make = [&] {
        Tweens::DelayedCall(0.25f, [&] { firedAt = Time::frameCount(); })->SetUpdate(c.type);
        FloatTo(1, 0.25f)->SetUpdate(c.type);
    };
    switch (c.where) {
        case MadeIn::BetweenFrames: make(); break;
        case MadeIn::BeginFrame: beginFrame->hook = make; break;
        case MadeIn::Update: hooks->update = make; break;
        case MadeIn::FixedUpdate: hooks->fixedUpdate = make; break;
        case MadeIn::LateUpdate: hooks->lateUpdate = make; break;
    }
    // Runs the frame in which the chosen hook fires and makes the timers.
    if (c.where != MadeIn::BetweenFrames) Step();
    // The frame it was made in (between frames: the one just ended).
    const int madeAt = Time::frameCount();
    // The limit of 40 frames ends the loop if the timer never fires; firedAt is then still -1 and
    // the check below fails. The progress is taken before stepping on, so it is the value at the
    // end of the eighth frame: 8/64 s of 0.25 s, one half.
    while (firedAt < 0 && Time::frameCount() < madeAt + 40) {
        if (Time::frameCount() == madeAt + 8) progress = value;
        Step();
    }
    EXPECT_EQ(firedAt - madeAt, 16) << "16 frames of 1/64 s make 0.25 s";
    EXPECT_FLOAT_EQ(progress, 0.5f) << "a tween made alongside is half-way after 8 frames";
    EXPECT_FLOAT_EQ(value, 1);
}

// In most of these cases the pass that advances the timer still lies ahead in the frame that makes
// it, as with a late tween made in Update. Counting that frame would fire the call after 15 frames
// instead of 16.
INSTANTIATE_TEST_SUITE_P(
    Engine, TimersMadeDuringAFrame,
    ::testing::Values(MadeDuringAFrameCase{"BetweenFrames", MadeIn::BetweenFrames, UpdateType::Normal},
                      MadeDuringAFrameCase{"InAPointerHandler", MadeIn::BeginFrame, UpdateType::Normal},
                      MadeDuringAFrameCase{"InUpdate", MadeIn::Update, UpdateType::Normal},
                      MadeDuringAFrameCase{"InUpdateForTheLatePass", MadeIn::Update, UpdateType::Late},
                      MadeDuringAFrameCase{"InLateUpdate", MadeIn::LateUpdate, UpdateType::Normal},
                      MadeDuringAFrameCase{"InFixedUpdate", MadeIn::FixedUpdate, UpdateType::Fixed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
