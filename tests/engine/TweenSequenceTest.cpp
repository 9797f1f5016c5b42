/*
 * Builds sequences of tweens, intervals and callbacks, advances them in simulated frames, and
 * compares the animated floats and recorded events with values worked out by hand. Step moves the
 * play head through time, while Goto, Complete and Restart jump it; the tests pin down which
 * callbacks each kind of movement fires. TakeEvents empties the log, so every check sees just what
 * happened since the last one. Placement belongs before the first frame, because a sequence that
 * has started refuses further items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

using SequenceTest = TweenFixture;

// Insert and the append calls leave earlier items where they are, while both prepend calls push
// everything to the right. D goes in at 1.5, after A and the interval, moves to 2 with
// PrependInterval and to 2.25 with Prepend, so the whole ends at 3.25.
TEST_F(SequenceTest, PlacesAppendJoinInsertAndPrependWhereTheyBelong) {
    struct Slot {
        const char* name;
        float start, duration;
    };
    // Where each tween must land; Join follows the tween placed last, not intervals.
    const std::vector<Slot> expected = {{"A", 0.75f, 1}, {"B", 0.75f, 0.5f}, {"C", 0.75f, 0.25f},
                                        {"D", 2.25f, 1}, {"E", 1.5f, 0.5f},  {"F", 1.5f, 0.5f},
                                        {"G", 0, 0.25f}};
    // Sized once, because each tween keeps a pointer to its element and growing the vector would
    // move them.
    std::vector<float> v(expected.size(), 0);
    auto seq = Tweens::NewSequence()
                   ->Append(FloatTo(1, 1, &v[0]))
                   ->Join(FloatTo(1, 0.5f, &v[1]))
                   ->AppendInterval(0.5f)
                   ->Join(FloatTo(1, 0.25f, &v[2]))
                   ->Append(FloatTo(1, 1, &v[3]))
                   ->Insert(0.75f, FloatTo(1, 0.5f, &v[4]))
                   ->Join(FloatTo(1, 0.5f, &v[5]))
                   ->PrependInterval(0.5f)
                   ->Prepend(FloatTo(1, 0.25f, &v[6]));
    EXPECT_FLOAT_EQ(seq->Duration(), 3.25f);
    // The stops fall before, inside and after the slots: at 1.625, E stands at (1.625 - 1.5) / 0.5
    // = 0.25.
    for (float t : {0.125f, 0.875f, 1.125f, 1.625f, 1.875f, 2.5f, 3.25f}) {
        seq->Goto(t);
        for (size_t i = 0; i < expected.size(); ++i) {
            float shouldBe = std::clamp((t - expected[i].start) / expected[i].duration, 0.0f, 1.0f);
            EXPECT_NEAR(v[i], shouldBe, 1e-5) << expected[i].name << " at " << t;
        }
    }
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenThePlayHeadEntersThem) {
    auto seq = Tweens::NewSequence()
                   ->Append(FloatTo(10, 1))
                   ->AppendCallback([this] { value = 100; })
                   ->Append(FloatTo(20, 1));
    Step(12);
    EXPECT_FLOAT_EQ(value, 60) << "the second tween starts from what the callback just before it left";
    // Going back, each tween keeps the start it read on entry: 1 s gives 100 again, and 0.5 s
    // gives 5, half-way from 0 to 10.
    seq->PlayBackwards();
    Step(4);
    EXPECT_FLOAT_EQ(value, 100);
    Step(4);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(SequenceTest, AFixedStartShowsTheMomentTheHeadEntersItsTween) {
    value = 10;  // built showing the end state
    Tweens::NewSequence()->AppendInterval(0.25f)->Append(FloatTo(10, 1)->SetStartValue(0));
    Step();
    EXPECT_FLOAT_EQ(value, 10);
    Step();  // the head stops exactly where the tween begins
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(SequenceTest, JumpsEnterTweensInOrderButRunNoCallbacks) {
    bool ran = false;
    auto seq = Tweens::NewSequence()
                   ->Append(FloatTo(10, 1))
                   ->AppendCallback([&] {
                       ran = true;
                       value = 100;
                   })
                   ->Append(FloatTo(20, 1));
    // The jump still takes the first tween to its end, so the second reads 10 as its start and is
    // half-way to 20.
    seq->Goto(1.5f);
    EXPECT_FALSE(ran);
    EXPECT_FLOAT_EQ(value, 15) << "with the callback skipped, the second tween starts where the first ended";
}

// A callback fires once per passage. "zero" fires when the head first leaves 0 and again when it
// comes back to 0, but the next forward run leaves it out, because the head already told it on
// arrival.
TEST_F(SequenceTest, CallbacksFireWhenThePlayHeadCrossesThemEitherWay) {
    auto seq = Tweens::NewSequence()
                   ->SetAutoKill(false)
                   ->AppendInterval(1)
                   ->InsertCallback(0.5f, Record("mid"))
                   ->InsertCallback(0, Record("zero"))
                   ->AppendCallback(Record("end"))
                   ->OnStepComplete(Record("step"))
                   ->OnComplete(Record("complete"))
                   ->OnRewind(Record("rewind"));
    Step(8);
    EXPECT_EQ(TakeEvents(), (Events{"zero", "mid", "end", "step", "complete"}));
    seq->PlayBackwards();
    Step(8);
    EXPECT_EQ(TakeEvents(), (Events{"mid", "zero", "step", "rewind"}))
        << "the head stood on \"end\" and left it";
    seq->PlayForward();
    Step(8);
    EXPECT_EQ(TakeEvents(), (Events{"mid", "end", "step", "complete"}));
    // A jump lands without firing; what it skipped fires as the head moves on.
    seq->Goto(0.5f, true);
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"mid"}));
}

// SetAutoKill(false) lets one sequence go back and forth: at either end it stops playing but stays
// active. OnComplete belongs to the forward end and OnRewind to the start; turning around midway
// fires neither.
TEST_F(SequenceTest, PlaysForwardAndBackwardRepeatedlyTurningAroundAnywhere) {
    auto seq = Tweens::NewSequence()
                   ->Insert(0, FloatTo(1, 1))
                   ->SetAutoKill(false)
                   ->OnComplete(Record("shown"))
                   ->OnRewind(Record("hidden"));
    seq->Pause();
    Step(2);
    EXPECT_FLOAT_EQ(value, 0);

    seq->PlayForward();
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.5f);
    seq->PlayBackwards();
    Step(4);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(TakeEvents(), (Events{"hidden"}));
    EXPECT_FALSE(seq->IsPlaying());
    EXPECT_TRUE(seq->IsActive());

    seq->PlayForward();
    Step(8);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(TakeEvents(), (Events{"shown"}));
    EXPECT_FALSE(seq->IsPlaying());
    EXPECT_TRUE(seq->IsActive()) << "not auto-killed: it is reused";

    seq->PlayBackwards();
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.75f);
    seq->PlayForward();
    Step(2);
    EXPECT_EQ(TakeEvents(), (Events{"shown"}));

    // Asked to play toward the end it already stands at, it tells that end again.
    seq->PlayForward();
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"shown"}));

    // Hiding faster, as a popup closes.
    seq->SetTimeScale(2);
    seq->PlayBackwards();
    Step(4);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(TakeEvents(), (Events{"hidden"}));
    seq->PlayBackwards();
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"hidden"}));
}

// The head already stands at 0 and has nowhere to go, yet the rewind callback fires on the next
// frame.
TEST_F(SequenceTest, AFreshSequencePlayedBackwardsIsAtItsStartAtOnce) {
    auto seq = Tweens::NewSequence()->Append(FloatTo(1, 1))->SetAutoKill(false)->OnRewind(Record("hidden"));
    seq->PlayBackwards();
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"hidden"}));
    EXPECT_FLOAT_EQ(value, 0);
}

struct SequenceEndCase {
    const char* name;
    std::function<void(Sequence&)> act;
    float a, b;
    Events events;
};

void PrintTo(const SequenceEndCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceEnds : public TweenFixture, public ::testing::WithParamInterface<SequenceEndCase> {};

// Each case acts at 0.25 s, when a is half-way at 0.5 and neither the callback nor the tween of b
// has been reached.
TEST_P(SequenceEnds, KillStopsAndCompleteJumpsToTheEnd) {
    float a = 0, b = 0;
    auto seq = Tweens::NewSequence()
                   ->Append(FloatTo(1, 0.5f, &a)->OnComplete(Record("a complete")))
                   ->AppendCallback(Record("callback"))
                   ->Append(FloatTo(1, 0.5f, &b))
                   ->OnComplete(Record("complete"))
                   ->OnKill(Record("kill"));
    Step(2);
    GetParam().act(*seq);
    EXPECT_FLOAT_EQ(a, GetParam().a);
    EXPECT_FLOAT_EQ(b, GetParam().b);
    EXPECT_EQ(TakeEvents(), GetParam().events);
    EXPECT_FALSE(seq->IsActive());
    Step(8);
    EXPECT_FLOAT_EQ(a, GetParam().a);
    EXPECT_FLOAT_EQ(b, GetParam().b);
    EXPECT_TRUE(events.empty());
}

// Completing jumps over callbacks inside the timeline and reports just the sequence's own complete
// and kill. Complete(true) also runs those on the way, in timeline order. Kill(true) ends like
// Complete().
INSTANTIATE_TEST_SUITE_P(
    Engine, SequenceEnds,
    ::testing::Values(
        SequenceEndCase{"Kill", [](Sequence& s) { s.Kill(); }, 0.5f, 0, {"kill"}},
        SequenceEndCase{"Complete", [](Sequence& s) { s.Complete(); }, 1, 1, {"complete", "kill"}},
        SequenceEndCase{"KillAndComplete", [](Sequence& s) { s.Kill(true); }, 1, 1, {"complete", "kill"}},
        SequenceEndCase{"CompleteWithCallbacks",
                        [](Sequence& s) { s.Complete(true); },
                        1,
                        1,
                        {"a complete", "callback", "complete", "kill"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    float atFrame5;
    Events events;
};

void PrintTo(const SequenceLoopCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceLoops : public TweenFixture, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoops, ReplayTheTimelineWithItsCallbacks) {
    auto at = [this](std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::frameCount())); };
    };
    Tweens::NewSequence()
        ->Append(FloatTo(1, 0.5f))
        ->InsertCallback(0, at("begin"))
        ->SetLoops(2, GetParam().type)
        ->OnStepComplete(at("step"));
    Step(3);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // A loop takes four frames, so frame 5 is a quarter into the second: 0.25 when restarted, 0.75
    // when running back from 1.
    Step(2);
    EXPECT_FLOAT_EQ(value, GetParam().atFrame5);
    Step(3);
    EXPECT_EQ(TakeEvents(), GetParam().events);
}

// With Restart the head returns to 0 within frame 4, so "begin" fires right after the first
// "step". With Yoyo it gets back to 0 in frame 8, so "begin" comes just before the last "step".
INSTANTIATE_TEST_SUITE_P(
    Engine, SequenceLoops,
    ::testing::Values(
        SequenceLoopCase{"Restart", LoopType::Restart, 0.25f, {"begin@1", "step@4", "begin@4", "step@8"}},
        SequenceLoopCase{"Yoyo", LoopType::Yoyo, 0.75f, {"begin@1", "step@4", "begin@8", "step@8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner sequence fills 0.25 to 0.75 s of the outer one. Its callbacks fire when the outer head
// carries it to its end or back to its start, and completing does not stop it from being played
// back.
TEST_F(SequenceTest, SequencesNestAndPlayBackThroughTheirChildren) {
    float a = 0, b = 0;
    auto inner = Tweens::NewSequence()
                     ->Append(FloatTo(1, 0.5f, &a))
                     ->OnComplete(Record("inner complete"))
                     ->OnRewind(Record("inner rewind"));
    auto outer = Tweens::NewSequence()
                     ->AppendInterval(0.25f)
                     ->Append(inner)
                     ->Append(FloatTo(1, 0.5f, &b))
                     ->SetAutoKill(false);
    EXPECT_FLOAT_EQ(outer->Duration(), 1.25f);
    Step(4);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(2);
    EXPECT_EQ(TakeEvents(), (Events{"inner complete"}));
    Step(4);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    outer->PlayBackwards();
    Step(6);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(4);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_EQ(TakeEvents(), (Events{"inner rewind"}));
}

// Once placed, the tween is driven and ended by the sequence alone. Direct Kill and Complete calls
// are logged and change nothing.
TEST_F(SequenceTest, APlacedTweenBelongsToItsSequence) {
    auto t = FloatTo(10, 1);
    auto seq = Tweens::NewSequence()->Append(t);
    seq->Pause();
    Step(4);
    EXPECT_FLOAT_EQ(value, 0) << "not updated on its own";
    std::vector<std::string> logged;
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    t->Kill();
    t->Complete();
    Log::SetSink(previous);
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_TRUE(t->IsActive());
    seq->Play();
    Step(4);
    EXPECT_FLOAT_EQ(value, 5);
    seq->Kill();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(SequenceTest, PlacementMistakesAreLoggedAndIgnored) {
    auto running = FloatTo(1, 1);
    Step();
    auto killed = FloatTo(1, 1);
    killed->Kill();
    auto taken = FloatTo(1, 1);
    auto other = Tweens::NewSequence()->Append(taken);
    auto seq = Tweens::NewSequence();

    std::vector<std::string> logged;
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    // Five refusals, one message each: no tween, one that already ran, a dead one, one owned by
    // another sequence, and the sequence itself.
    seq->Append(nullptr)->Append(running)->Join(killed)->Insert(0, taken)->Append(seq);
    other->Append(seq);  // fine: a sequence inside another
    seq->Append(other);  // a loop
    EXPECT_EQ(logged.size(), 6u);
    EXPECT_FLOAT_EQ(seq->Duration(), 0);

    auto late = Tweens::NewSequence()->AppendInterval(1);
    Step();
    // One frame has run, so both placements are refused: messages seven and eight, and the
    // duration stays 1.
    late->Append(FloatTo(1, 1))->AppendCallback([] {});
    Log::SetSink(previous);
    EXPECT_EQ(logged.size(), 8u);
    EXPECT_FLOAT_EQ(late->Duration(), 1);
}

TEST_F(SequenceTest, ACallbackMayKillOrRestartItsOwnSequence) {
    UseFrames(0.3125);  // one frame passes the callback and the start of the next tween
    float b = 0;
    // Declared before the chain so that the callback can capture it by reference; a captured copy
    // would make the sequence own itself.
    std::shared_ptr<Sequence> seq = Tweens::NewSequence();
    seq->Append(FloatTo(1, 0.25f))
        ->AppendCallback([&] { seq->Kill(); })
        ->Append(FloatTo(1, 0.25f, &b))
        ->OnComplete(Record("complete"))
        ->OnKill(Record("kill"));
    Step(3);
    // The first frame reaches 0.3125 s, past the callback at 0.25 s, so the kill has to stop the
    // update already in progress.
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FLOAT_EQ(b, 0) << "nothing after the callback ran";
    EXPECT_EQ(TakeEvents(), (Events{"kill"}));

    int runs = 0;
    std::shared_ptr<Sequence> again = Tweens::NewSequence();
    again->AppendInterval(0.5f)
        ->AppendCallback([&] {
            // Two restarts give three runs. The head passes 0.5 s within two frames of 0.3125 s,
            // so six frames are enough, and completion is reported for the last run alone.
            if (++runs < 3) again->Restart();
        })
        ->OnComplete(Record("complete"));
    Step(6);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(TakeEvents(), (Events{"complete"}));
}

TEST_F(SequenceTest, DelayedCallsAreSequencesThatCanLoop) {
    int checks = 0, steps = 0;
    auto check = Tweens::DelayedCall(
                     1, [] {}, false)
                     ->SetLoops(-1)
                     ->OnUpdate([&] { ++checks; })
                     ->OnStepComplete([&] { ++steps; });
    Step(20);
    EXPECT_EQ(checks, 20) << "runs on every update";
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(check->IsActive());
}

}  // namespace
