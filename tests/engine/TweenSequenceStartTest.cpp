#include <gtest/gtest.h>

#include "engine/testing/Testing.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// A timeline shows its time-0 values as soon as it starts and whenever it jumps back to its start,
// also for the tweens the head has not reached yet, as long as their start value is fixed.
class TweenSequenceStartTest : public ::testing::Test {
protected:
    TweenSequenceStartTest() : engine(Testing::Options{0.25}) {
        engine.runtime().AddSubsystem<TweenManager>();
    }

    std::shared_ptr<Tweener<float>> To(float& value, float from, float to, bool fixed = true) {
        auto t = Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, to, 1);
        t->SetEase(Ease::Linear);
        if (fixed) t->SetStartValue(from);
        return t;
    }

    Testing engine;
};

TEST_F(TweenSequenceStartTest, TweensWithAFixedStartShowItWhenTheSequenceStarts) {
    float fixed = 7, read = 7;
    auto s = Tweens::NewSequence();
    s->Insert(2, To(fixed, 0, 1));
    s->Insert(2, To(read, 0, 1, false));
    engine.Step();
    EXPECT_FLOAT_EQ(fixed, 0);
    // A start read on entry cannot be shown before: the value stays as it is.
    EXPECT_FLOAT_EQ(read, 7);
    engine.Step(9);
    EXPECT_FLOAT_EQ(fixed, 0.5f);
    EXPECT_FLOAT_EQ(read, 4);
}

TEST_F(TweenSequenceStartTest, TheEarliestTweenOnAValueWinsAtTheStart) {
    float value = 9;
    auto s = Tweens::NewSequence();
    // Placed out of time order on purpose.
    s->Insert(1, To(value, 1, 2));
    s->Insert(0, To(value, 0, 1));
    s->SetAutoKill(false);
    engine.Step();
    EXPECT_FLOAT_EQ(value, 0.25f);
    engine.Step(8);
    EXPECT_FLOAT_EQ(value, 2);
    s->Rewind();
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenSequenceStartTest, RestartShowsTheStartOfTweensTheHeadNeverReached) {
    float first = 5, later = 5;
    auto s = Tweens::NewSequence();
    s->Append(To(first, 0, 1));
    s->Append(To(later, 10, 20));
    engine.Step(2);
    later = 99;
    s->Restart();
    EXPECT_FLOAT_EQ(first, 0);
    EXPECT_FLOAT_EQ(later, 10);

    // Restarting a sequence that never ran shows its start at once.
    float fresh = 3;
    auto unstarted = Tweens::NewSequence();
    unstarted->Insert(1, To(fresh, 0, 1));
    unstarted->Restart();
    EXPECT_FLOAT_EQ(fresh, 0);
}

TEST_F(TweenSequenceStartTest, NestedSequencesShowTheirStartsToo) {
    float value = 4;
    auto inner = Tweens::NewSequence();
    inner->Append(To(value, 1, 2));
    auto outer = Tweens::NewSequence();
    outer->Insert(1, inner);
    engine.Step();
    EXPECT_FLOAT_EQ(value, 1);
    engine.Step(4);
    EXPECT_FLOAT_EQ(value, 1.25f);
}

}  // namespace
