/*
 * Pins down what a change of state does and in which order: the previous label takes the old
 * value, the old state stops, the current label moves, the new state starts, and listeners are
 * told. The fixture logs handler calls together with the labels the machine reported at that
 * moment, so the log shows both the order and what a handler can see. Further tests cover handlers
 * that change state or throw, states backed by an object, a machine nested in another, and the
 * text given for a label.
 */
#include "framework/Runtime/Patterns/StateMachine/StateMachine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using QorFramework::IStateMachine;
using QorFramework::StateMachine;

namespace {

enum class Label { A, B, C, Missing };

std::string Name(Label l) {
    // The letters are indexed by enumerator value, so they must stay in the order of Label.
    // Missing gives M.
    return std::string(1, "ABCM"[static_cast<int>(l)]);
}

// A machine whose handlers write what ran, with the labels it reported at that moment.
class StateMachineHandlers : public ::testing::Test {
protected:
    // A and B get all three handlers, C gets none, and Missing is left out so that a change into
    // it fails.
    void SetUp() override {
        for (Label l : {Label::A, Label::B}) {
            machine.AddState(
                l, [this, l] { Note(l, "start"); }, [this, l] { Note(l, "update"); },
                [this, l] { Note(l, "stop"); });
        }
        machine.AddState(Label::C);
        machine.OnStateChanged.Add(this, [this] { log.push_back("changed"); });
    }

    // "B.start[B/A]" means that B's start handler ran while the machine reported B as current and
    // A as previous. Reading the labels throws on a machine without a state, so this may run only
    // from a change or an update.
    void Note(Label l, const char* what) {
        log.push_back(Name(l) + "." + what + "[" + Name(machine.CurrentState()) + "/" +
                      Name(machine.PreviousState()) + "]");
    }

    StateMachine<Label> machine;
    std::vector<std::string> log;
};

TEST_F(StateMachineHandlers, ANewMachineHasNoStateAndDoesNothingOnUpdate) {
    // Update tolerates a machine without a state, while the three reads below throw.
    machine.Update();
    EXPECT_TRUE(log.empty());
    EXPECT_THROW(machine.CurrentState(), std::logic_error);
    EXPECT_THROW(machine.PreviousState(), std::logic_error);
    EXPECT_THROW(machine.ToString(), std::logic_error);
}

struct ChangeCase {
    const char* name;
    std::vector<Label> changes;
    std::vector<std::string> tail;  // the end of the log the last change wrote
    Label current;
    Label previous;
};

class StateMachineChanges : public StateMachineHandlers, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(StateMachineChanges, RunStopThenStartThenNotify) {
    const ChangeCase& c = GetParam();
    for (Label l : c.changes) {
        // Cleared before every change, so only the entries of the last one are left to compare
        // with tail.
        log.clear();
        machine.CurrentState(l);
    }
    EXPECT_EQ(log, c.tail);
    EXPECT_EQ(machine.CurrentState(), c.current);
    EXPECT_EQ(machine.PreviousState(), c.previous);

    log.clear();
    machine.Update();
    std::vector<std::string> updated;
    // C has no update handler, so its expected log stays empty.
    if (c.current != Label::C)
        updated.push_back(Name(c.current) + ".update[" + Name(c.current) + "/" + Name(c.previous) + "]");
    EXPECT_EQ(log, updated);
}

// On the first change there is no earlier state, so previous equals current. In AToB, A stops
// while the labels read A/A, and B starts once they read B/A. BToB shows that a change into the
// current label is not skipped: the state stops and starts again.
INSTANTIATE_TEST_SUITE_P(
    StateMachine, StateMachineChanges,
    ::testing::Values(
        ChangeCase{"FirstChange", {Label::A}, {"A.start[A/A]", "changed"}, Label::A, Label::A},
        ChangeCase{
            "AToB", {Label::A, Label::B}, {"A.stop[A/A]", "B.start[B/A]", "changed"}, Label::B, Label::A},
        ChangeCase{
            "BToB", {Label::B, Label::B}, {"B.stop[B/B]", "B.start[B/B]", "changed"}, Label::B, Label::B},
        ChangeCase{"IntoBareState", {Label::A, Label::C}, {"A.stop[A/A]", "changed"}, Label::C, Label::A},
        ChangeCase{"OutOfBareState",
                   {Label::A, Label::C, Label::B},
                   {"B.start[B/C]", "changed"},
                   Label::B,
                   Label::C}),
    [](const auto& info) { return info.param.name; });

TEST_F(StateMachineHandlers, AnUnknownLabelThrowsAfterTheOldStateStopped) {
    // Arriving from B makes the previous label B before the failing change. It reads A afterwards,
    // because it is overwritten before the old state stops and the new label is looked up.
    machine.CurrentState(Label::B);
    machine.CurrentState(Label::A);
    log.clear();

    EXPECT_THROW(machine.CurrentState(Label::Missing), std::out_of_range);
    EXPECT_EQ(log, std::vector<std::string>{"A.stop[A/A]"});
    EXPECT_EQ(machine.CurrentState(), Label::A);
    EXPECT_EQ(machine.PreviousState(), Label::A);

    log.clear();
    // The machine is still in A although A's stop handler has run, so updates keep reaching A
    // without a new start.
    machine.Update();
    EXPECT_EQ(log, std::vector<std::string>{"A.update[A/A]"});
}

TEST_F(StateMachineHandlers, ReaddingALabelTakesEffectAtTheNextChangeIntoIt) {
    machine.CurrentState(Label::A);
    // The running state keeps the handlers it was entered with: the next update and stop still log
    // as the old A. The new A has no stop handler and logs nothing when left.
    machine.AddState(
        Label::A, [this] { log.push_back("new start"); }, [this] { log.push_back("new update"); });
    log.clear();

    machine.Update();
    machine.CurrentState(Label::B);
    machine.CurrentState(Label::A);
    machine.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"A.update[A/A]", "A.stop[A/A]", "B.start[B/A]", "changed",
                                             "B.stop[B/B]", "new start", "changed", "new update"}));
}

TEST_F(StateMachineHandlers, AChangeFromAStartHandlerRunsWholeInsideTheOuterOne) {
    // This replaces the bare C from SetUp. The inner change finishes completely, with its own
    // notification, before the outer one goes on to notify. Listeners therefore hear two changes,
    // and the machine already reports B at both.
    machine.AddState(Label::C, [this] {
        log.push_back("C.start");
        machine.CurrentState(Label::B);
    });
    machine.CurrentState(Label::A);
    log.clear();

    machine.CurrentState(Label::C);
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.stop[A/A]", "C.start", "B.start[B/C]", "changed", "changed"}));
    EXPECT_EQ(machine.CurrentState(), Label::B);
    EXPECT_EQ(machine.PreviousState(), Label::C);
}

TEST_F(StateMachineHandlers, AThrowingHandlerEndsTheChangeWhereItStands) {
    // This C has no update handler, which nullptr expresses, and throws both on entry and on exit.
    machine.AddState(
        Label::C, [] { throw std::runtime_error("start failed"); }, nullptr,
        [] { throw std::runtime_error("stop failed"); });
    machine.CurrentState(Label::A);
    log.clear();

    EXPECT_THROW(machine.CurrentState(Label::C), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"A.stop[A/A]"});
    // The label moves before the start handler runs, so a failed start leaves the machine in C. No
    // "changed" was logged, as the notification comes last.
    EXPECT_EQ(machine.CurrentState(), Label::C);

    log.clear();
    EXPECT_THROW(machine.CurrentState(Label::B), std::runtime_error);
    EXPECT_TRUE(log.empty());
    // The stop handler threw before the label could move to B. Just the previous label has
    // changed, from A to C.
    EXPECT_EQ(machine.CurrentState(), Label::C);
    EXPECT_EQ(machine.PreviousState(), Label::C);
}

TEST_F(StateMachineHandlers, ARemovedListenerHearsNoMoreChanges) {
    // The key is the same this that SetUp passed to Add. C has no handlers, so any log entry would
    // have to come from the listener.
    machine.OnStateChanged.Remove(this);
    machine.CurrentState(Label::C);
    EXPECT_TRUE(log.empty());
}

class MockBacking : public IStateMachine {
public:
    MOCK_METHOD(void, Init, (), (override));
    MOCK_METHOD(void, OnStart, (), (override));
    MOCK_METHOD(void, OnUpdate, (), (override));
    MOCK_METHOD(void, OnStop, (), (override));
};

TEST(StateMachine, AnObjectBackedStateIsInitialisedWhenAddedAndDrivenByTheMachine) {
    ::testing::StrictMock<MockBacking> backing;
    // Declared after backing so that it is destroyed first, because the state added below drives
    // backing.
    StateMachine<Label> machine;
    machine.AddState(Label::B);
    // The expectation has to stand before AddState runs, since a strict mock fails on any call it
    // was not told to expect.
    EXPECT_CALL(backing, Init());
    machine.AddState(Label::A, backing);
    ::testing::Mock::VerifyAndClearExpectations(&backing);  // Init has run before any change

    ::testing::InSequence order;
    EXPECT_CALL(backing, OnStart());
    EXPECT_CALL(backing, OnUpdate()).Times(2);
    EXPECT_CALL(backing, OnStop());
    machine.CurrentState(Label::A);
    machine.Update();
    machine.Update();
    machine.CurrentState(Label::B);
    // The machine is in B now. Both expected OnUpdate calls are used up, so one more reaching
    // backing would fail the test.
    machine.Update();
}

enum class Sub { First, Second };

TEST(StateMachine, ANestedMachineRestartsEachTimeItsStateIsEntered) {
    std::vector<std::string> log;
    StateMachine<Sub> sub;
    sub.AddState(
        Sub::First, [&] { log.push_back("First.start"); }, [&] { log.push_back("First.update"); },
        [&] { log.push_back("First.stop"); });
    sub.AddState(
        Sub::Second, [&] { log.push_back("Second.start"); }, [&] { log.push_back("Second.update"); },
        [&] { log.push_back("Second.stop"); });
    int subChanges = 0;
    sub.OnStateChanged.Add(&log, [&] { ++subChanges; });

    StateMachine<Label> parent;
    // Entering A makes the parent change sub to First, and updates of the parent are passed on to
    // sub while A is current.
    parent.AddState(Label::A, sub, Sub::First);
    parent.AddState(Label::B);

    parent.CurrentState(Label::A);
    parent.Update();
    sub.CurrentState(Sub::Second);
    parent.CurrentState(Label::B);
    parent.Update();
    EXPECT_EQ(sub.CurrentState(), Sub::Second);  // leaving the parent state stops nothing

    // sub was left in Second, so entering A again changes it from Second to First: Second.stop
    // runs before First.start.
    parent.CurrentState(Label::A);
    parent.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"First.start", "First.update", "First.stop", "Second.start",
                                             "Second.stop", "First.start", "First.update"}));
    // First on entering A, Second by hand, and First again on the second entry.
    EXPECT_EQ(subChanges, 3);
    EXPECT_EQ(sub.PreviousState(), Sub::Second);
}

namespace Outer {
// The enum sits inside a struct and a namespace to check that ToString gives the bare name. Its
// fixed underlying type makes 3 and 200 valid values even though no enumerator has them; they come
// out as numbers.
struct Holder {
    enum class Phase : unsigned char { Idle, FadeIn, Loading = 7 };
};
enum Plain : int { PlainZero, PlainOne };
}  // namespace Outer

TEST(StateMachine, ToStringNamesTheCurrentLabel) {
    StateMachine<Outer::Holder::Phase> phases;
    // Labels must be added before a change into them, or CurrentState throws.
    for (auto p : {Outer::Holder::Phase::Idle, Outer::Holder::Phase::Loading, Outer::Holder::Phase{3},
                   Outer::Holder::Phase{200}})
        phases.AddState(p);
    const std::pair<Outer::Holder::Phase, const char*> expected[] = {
        {Outer::Holder::Phase::Idle, "Idle"},
        {Outer::Holder::Phase::Loading, "Loading"},
        {Outer::Holder::Phase{3}, "3"},
        {Outer::Holder::Phase{200}, "200"}};
    for (auto [phase, text] : expected) {
        phases.CurrentState(phase);
        EXPECT_EQ(phases.ToString(), text);
    }

    StateMachine<Outer::Plain> plain;
    plain.AddState(Outer::PlainOne);
    plain.CurrentState(Outer::PlainOne);
    EXPECT_EQ(plain.ToString(), "PlainOne");

    StateMachine<std::string> named;
    named.AddState("menu");
    named.CurrentState("menu");
    EXPECT_EQ(named.ToString(), "menu");
    EXPECT_THROW(named.CurrentState("nowhere"), std::out_of_range);

    StateMachine<int> numbered;
    numbered.AddState(-4);
    numbered.CurrentState(-4);
    EXPECT_EQ(numbered.ToString(), "-4");
}

}  // namespace
