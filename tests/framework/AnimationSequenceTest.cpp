/*
 * Plays animation sequences on objects under a canvas, frame by frame, and compares positions,
 * scales, colors and callback times with values worked out by hand. Make authors a sequence
 * through a callback before its object joins the canvas, and Add and Move append the steps. At
 * then runs frames up to a given time, counted from the start of the case. One frame is 1/16 of a
 * 0.25 s step, which is where fractions such as 10/16 come from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PresentFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequence.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepCallback.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepCanvasGroup.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepGraphicColor.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepInterval.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepRectTransformAnchorPos.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepRectTransformAnchorPos3D.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformMove.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformRotate.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStepTransformScale.h"

using namespace QorFramework;
using Engine::GameObject;
using Engine::Vector3;
using Flags = AnimationSequence::ActionOnEnable;
using AddType = AnimationSequenceStep::AddType;

namespace {

class AnimationSequenceTest : public QorTests::PresentFixture {
protected:
    // This body runs before the members and the base are destroyed, so the engine goes while the
    // rest of the fixture still exists.
    ~AnimationSequenceTest() override { engine.reset(); }

    // An object under the canvas whose sequence is authored by `author` before it comes to life.
    AnimationSequence* Make(const std::function<void(AnimationSequence&, GameObject&)>& author) {
        auto go = GameObject::New("Animated", true);
        auto* sequence = go->AddComponent<AnimationSequence>();
        author(*sequence, *go);
        // The canvas takes ownership here, and the returned pointer stays valid only as long as
        // the object does. Attaching comes after authoring so that the steps and enable flags are
        // in place when the component first wakes.
        canvas->transform()->AddChild(std::move(go));
        return sequence;
    }

    template <class S>
    static S* Add(AnimationSequence& sequence, float duration = 0.25f) {
        auto step = std::make_unique<S>();
        // Taken before the move into the list. The step itself stays where it is, so the caller
        // can go on setting it up.
        S* raw = step.get();
        // Step types without a duration setter compile too, and the argument is then ignored.
        if constexpr (requires { raw->duration(duration); }) raw->duration(duration);
        sequence.steps().push_back(std::move(step));
        return raw;
    }
    static AnimationSequenceStepTransformMove* Move(AnimationSequence& sequence, Vector3 to,
                                                    float duration = 0.25f) {
        auto* step = Add<AnimationSequenceStepTransformMove>(sequence, duration);
        step->value(to);
        return step;
    }

    Vector3 Position(AnimationSequence* s) { return s->transform()->localPosition(); }
    // Takes a time since the start, not a length. With 1 frame already run, At(0.375) steps 24 - 1
    // = 23 frames. Frames run by a bare Step are not counted, so a case that mixes the two has to
    // set _stepped itself or stop using At.
    void At(double seconds) { Step(FramesFor(seconds) - _stepped), _stepped = FramesFor(seconds); }
    void ExpectAt(AnimationSequence* s, Vector3 want, float tolerance = 1e-3f) {
        Vector3 got = Position(s);
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
        EXPECT_NEAR(got.z, want.z, tolerance);
    }

    int _stepped = 0;
};

TEST_F(AnimationSequenceTest, StepsChainOnOneTargetAndAnIntervalDelaysWhatFollows) {
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject&) {
        Move(seq, {10, 0, 0});
        Add<AnimationSequenceStepInterval>(seq, 0.25f);
        Move(seq, {10, 20, 0});
    });
    // Built: the target shows the start state until the sequence plays.
    ExpectAt(s, {0, 0, 0});
    Step();
    _stepped = 1;
    ExpectAt(s, {10.0f / 16, 0, 0});
    At(0.375);
    ExpectAt(s, {10, 0, 0});
    At(0.625);
    ExpectAt(s, {10, 10, 0}, 0.7f);
    At(0.75);
    ExpectAt(s, {10, 20, 0});
}

// The rotation runs from 0.5 to 1 s, and the move and the joined scale both from 1 to 1.5 s. So at
// 0.75 s the angle is half of 90, and at 1.25 s x is half of 10 and the scale is halfway from 1 to
// 3, which is 2.
TEST_F(AnimationSequenceTest, AnInsertRunsAtItsTimeWhateverItsPlaceAndAJoinStartsWithTheStepBefore) {
    AnimationSequence* s = Make([&](AnimationSequence& seq, GameObject&) {
        auto* rotate = Add<AnimationSequenceStepTransformRotate>(seq, 0.5f);
        rotate->value({0, 0, 90});
        rotate->addType(AddType::Insert);
        rotate->insertTime(0.5f);
        // Appended after everything placed so far: after the insert, at 1 s.
        Move(seq, {10, 0, 0}, 0.5f);
        auto* scale = Add<AnimationSequenceStepTransformScale>(seq, 0.5f);
        scale->value({3, 3, 3});
        scale->addType(AddType::Join);
    });
    // Until the head reaches a step, its target shows the start state, not the step's end.
    At(0.25);
    EXPECT_NEAR(s->transform()->localEulerAngles().z, 0, 1e-3f);
    ExpectAt(s, {0, 0, 0});
    At(0.75);
    EXPECT_NEAR(s->transform()->localEulerAngles().z, 45, 1e-3f);
    ExpectAt(s, {0, 0, 0});
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1);
    At(1.25);
    EXPECT_NEAR(s->transform()->localEulerAngles().z, 90, 1e-3f);
    ExpectAt(s, {5, 0, 0});
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, 2);
    EXPECT_NEAR(s->sequence()->Duration(), 1.5, 1e-6);
}

// The step's value is added to what the target has. Scale (1, 2, 1) plus (0.1, 0.1, 0) ends at
// (1.1, 2.1, 1), and red goes from 0.5 by 0.25 to 0.75. The tint is joined, so both are finished
// at 0.25 s.
TEST_F(AnimationSequenceTest, RelativeStepsAddToTheCurrentValue) {
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject& go) {
        go.transform()->localScale({1, 2, 1});
        auto* scale = Add<AnimationSequenceStepTransformScale>(seq);
        scale->value({0.1f, 0.1f, 0});
        scale->relative(true);
        auto* image = go.AddComponent<Engine::Image>();
        image->color({0.5f, 0.2f, 0.1f, 0.5f});
        auto* tint = Add<AnimationSequenceStepGraphicColor>(seq);
        tint->value({0.25f, 0.5f, 0, 0.25f});
        tint->relative(true);
        tint->addType(AddType::Join);
    });
    At(0.25);
    Vector3 scale = s->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.1f);
    EXPECT_FLOAT_EQ(scale.y, 2.1f);
    EXPECT_FLOAT_EQ(scale.z, 1);
    Engine::Color c = s->graphic()->color();
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.g, 0.7f);
    EXPECT_FLOAT_EQ(c.b, 0.1f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST_F(AnimationSequenceTest, ARestartFlagReplaysFromTheStartValuesEveryTimeTheObjectIsShown) {
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject&) {
        // Without this the sequence would be killed when it completes, and showing the object
        // again could not replay the same one, which the last check of this case requires.
        seq.isAutoKill(false);
        seq.actionOnEnable(Flags::Restart);
        Move(seq, {10, 0, 0});
        Move(seq, {10, 10, 0});
    });
    At(0.5);
    ExpectAt(s, {10, 10, 0});
    auto built = s->sequence();
    for (int show = 0; show < 2; ++show) {
        s->gameObject()->SetActive(false);
        s->gameObject()->SetActive(true);
        // No frame has run since the object was shown, so the jump back to the start happens on
        // enable itself.
        ExpectAt(s, {0, 0, 0});
        // Counts frames from the moment of showing, so plain Step fits here and At does not. After
        // 0.375 s the first move is done and the second is halfway, at (10, 5).
        Step(FramesFor(0.375));
        ExpectAt(s, {10, 5, 0}, 0.7f);
        Step(FramesFor(0.125));
        ExpectAt(s, {10, 10, 0});
    }
    EXPECT_EQ(s->sequence(), built);
}

TEST_F(AnimationSequenceTest, CompleteThenPlayBackwardsJumpsToTheEndAndPlaysBack) {
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject&) {
        seq.isAutoKill(false);
        // The flags combine: Complete puts the target at the end at once, so x is 10 before any
        // frame, and PlayBackwards then takes it back to 0 over 0.25 s.
        seq.actionOnEnable(Flags::Complete | Flags::PlayBackwards);
        Move(seq, {10, 0, 0});
    });
    ExpectAt(s, {10, 0, 0});
    At(0.125);
    ExpectAt(s, {5, 0, 0}, 0.7f);
    At(0.25);
    ExpectAt(s, {0, 0, 0});
}

TEST_F(AnimationSequenceTest, PauseOnDisableResumesAndKillOnDisableRebuildsFromWhereTheTargetStands) {
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject&) {
        seq.actionOnDisable(AnimationSequence::ActionOnDisable::Pause);
        seq.actionOnEnable(Flags::PlayFoward);
        // 16 units over 16 frames makes one unit a frame, so positions below can be read as frame
        // counts.
        Move(seq, {16, 0, 0});
    });
    At(0.125);
    ExpectAt(s, {8, 0, 0});
    auto first = s->sequence();
    s->gameObject()->SetActive(false);
    // These ten frames must not move the sequence on. The first frame after showing goes from 8 to
    // 9, not to 19 or the end.
    Step(10);
    s->gameObject()->SetActive(true);
    ExpectAt(s, {8, 0, 0});
    Step();
    ExpectAt(s, {9, 0, 0});
    EXPECT_EQ(s->sequence(), first);

    s->actionOnDisable(AnimationSequence::ActionOnDisable::Kill);
    s->gameObject()->SetActive(false);
    // The handle the case holds outlives the kill, so it can still be asked whether it is active.
    EXPECT_FALSE(first->IsActive());
    s->gameObject()->SetActive(true);
    // The new sequence runs from 9 to 16 over the step's 0.25 s.
    EXPECT_NE(s->sequence(), first);
    // Eight of 16 frames cover half the way from 9 to 16: 9 + 3.5 = 12.5.
    Step(FramesFor(0.125));
    ExpectAt(s, {12.5f, 0, 0});
    Step(FramesFor(0.125));
    ExpectAt(s, {16, 0, 0});
}

TEST_F(AnimationSequenceTest, ACompletedAutoKilledSequenceIsBuiltAgainWhenRead) {
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject&) { Move(seq, {10, 0, 0}); });
    auto first = s->sequence();
    At(0.25);
    EXPECT_FALSE(first->IsActive());
    // Reading the sequence is what builds the new one. The handle kept from before goes on naming
    // the killed one.
    auto second = s->sequence();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsActive());
    // From where the target stands, so it has nowhere to go.
    Step(FramesFor(0.125));
    ExpectAt(s, {10, 0, 0});
}

TEST_F(AnimationSequenceTest, ASpeedBasedStepTakesTheWayItTravelsOverItsSpeed) {
    struct Case {
        const char* what;
        Vector3 value;
        bool relative;
        double seconds;
    };
    // The duration of 5 is used as a speed in units a second. From x = 4 to the absolute goal 14
    // is 10 units, so 2 s. The relative value (3, 4, 0) has length 5, so 1 s, wherever it starts.
    for (Case c : {Case{"absolute", {14, 0, 0}, false, 2}, Case{"relative", {3, 4, 0}, true, 1}}) {
        SCOPED_TRACE(c.what);
        AnimationSequence* s = Make([&](AnimationSequence& seq, GameObject& go) {
            go.transform()->localPosition({4, 0, 0});
            auto* move = Move(seq, c.value, 5);
            move->isSpeedBased(true);
            move->relative(c.relative);
        });
        EXPECT_NEAR(s->sequence()->Duration(), c.seconds, 1e-5);
        // Removes the object so that the next round does not share the canvas with this one.
        Engine::Object::Destroy(s->gameObject());
    }
}

TEST_F(AnimationSequenceTest, AStepCanRunToAnotherObjectsValueOrAnimateAnotherObject) {
    GameObject* goal = GameObject::Create("Goal");
    goal->transform()->localPosition({7, 3, 0});
    GameObject* other = GameObject::Create("Other");
    AnimationSequence* s = Make([&](AnimationSequence& seq, GameObject&) {
        auto* toGoal = Move(seq, {100, 100, 0});
        // The goal's position replaces the step's own value, so the target ends at (7, 3, 0) and
        // not at (100, 100, 0).
        toGoal->isUseTarget(true);
        toGoal->target(goal->transform());
        auto* moveOther = Move(seq, {0, -5, 0});
        // With isSelf off, the step animates its owner in place of the object that carries the
        // sequence. Joined to the step before, it ends at 0.25 s too.
        moveOther->isSelf(false);
        moveOther->owner(other->transform());
        moveOther->addType(AddType::Join);
        auto* lost = Move(seq, {9, 9, 9});
        // No target is set, so the step logs a message and uses its own value. Halfway from (7, 3,
        // 0) to (9, 9, 9) is (8, 6, 4.5), reached at 0.375 s.
        lost->isUseTarget(true);
    });
    ExpectLogged("uses a target it does not have");
    At(0.25);
    ExpectAt(s, {7, 3, 0});
    EXPECT_FLOAT_EQ(other->transform()->localPosition().y, -5);
    At(0.375);
    ExpectAt(s, {8, 6, 4.5f});
    At(0.5);
    ExpectAt(s, {9, 9, 9});
}

TEST_F(AnimationSequenceTest, AStepWithNothingToAnimateIsLeftOutAndTheRestRuns) {
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject&) {
        Add<AnimationSequenceStepCanvasGroup>(seq)->value(0);
        auto* notSelf = Move(seq, {1, 1, 1});
        // Turns self off without setting an owner, so this step has nothing to move. The fade
        // above it lacks a CanvasGroup on the object. Both are left out and take no time, so the
        // total is the 0.25 s of the last move.
        notSelf->ToggleSelf1();
        Move(seq, {10, 0, 0});
    });
    ExpectLogged("'Canvas Group Fade' on 'Animated' has nothing to animate");
    ExpectLogged("'Move' on 'Animated' has nothing to animate");
    EXPECT_NEAR(s->sequence()->Duration(), 0.25, 1e-6);
    At(0.25);
    ExpectAt(s, {10, 0, 0});
}

TEST_F(AnimationSequenceTest, CallbacksRunWhenTheHeadGetsThere) {
    int appended = 0, inserted = 0;
    // The -1 lies outside any time a callback could record, so one that never ran fails the time
    // checks as well as the count.
    double appendedAt = -1, insertedAt = -1;
    AnimationSequence* s = Make([&](AnimationSequence& seq, GameObject&) {
        Move(seq, {10, 0, 0});
        auto* end = Add<AnimationSequenceStepCallback>(seq);
        end->callback().Add(&appended, [&] {
            ++appended;
            appendedAt = Engine::Time::timeAsDouble();
        });
        auto* early = Add<AnimationSequenceStepCallback>(seq);
        // Runs at 0.125 s although it is added last, while the appended callback waits for the
        // move to end at 0.25 s. Stepping on to 0.5 s shows that neither runs a second time.
        early->isInserted(true);
        early->insertTime(0.125f);
        early->callback().Add(&inserted, [&] {
            ++inserted;
            insertedAt = Engine::Time::timeAsDouble();
        });
    });
    At(0.5);
    EXPECT_EQ(appended, 1);
    EXPECT_EQ(inserted, 1);
    EXPECT_NEAR(insertedAt, FramesFor(0.125) * QorTests::kFrame, 1e-9);
    EXPECT_NEAR(appendedAt, FramesFor(0.25) * QorTests::kFrame, 1e-9);
    (void)s;
}

TEST_F(AnimationSequenceTest, LoopsDelayAndRealTimeApplyToTheWholeSequence) {
    // Scaled time stands still, so the sequence moves only because of isIndependentUpdate.
    Engine::Time::timeScale(0);
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject&) {
        seq.loopCount(2);
        seq.loopType(Engine::LoopType::Yoyo);
        seq.delay(0.25f);
        seq.isIndependentUpdate(true);
        Move(seq, {10, 0, 0});
    });
    // Waiting out its delay, the target stays where the sequence starts.
    At(0.25);
    ExpectAt(s, {0, 0, 0});
    // The delay is waited out once, ahead of both loops. The way out lasts from 0.25 to 0.5 s and
    // the Yoyo way back to 0.75 s, so x is 10 at 0.5 s, about 5 at 0.625 s and 0 at the end.
    At(0.25 + QorTests::kFrame);
    ExpectAt(s, {10.0f / 16, 0, 0});
    At(0.5);
    ExpectAt(s, {10, 0, 0});
    At(0.625);
    ExpectAt(s, {5, 0, 0}, 0.7f);
    At(0.75);
    ExpectAt(s, {0, 0, 0});
}

TEST_F(AnimationSequenceTest, RectangleGroupAndSnappedSteps) {
    AnimationSequence* s = Make([](AnimationSequence& seq, GameObject& go) {
        go.AddComponent<Engine::CanvasGroup>();
        go.rectTransform()->anchoredPosition3D({0, 0, 5});
        auto* pos = Add<AnimationSequenceStepRectTransformAnchorPos>(seq);
        // The z of 99 is never applied, as this step drives x and y alone.
        pos->value({10.6f, 20, 99});
        pos->snapping(true);
        auto* pos3d = Add<AnimationSequenceStepRectTransformAnchorPos3D>(seq);
        pos3d->value({0, 0, -5});
        Add<AnimationSequenceStepCanvasGroup>(seq)->value(0.25f);
    });
    // A quarter of the way, 2.65 snaps to 3; the anchored position leaves z where the sequence
    // starts, for the 3D step to move later.
    At(0.0625);
    EXPECT_FLOAT_EQ(s->rectTransform()->anchoredPosition().x, 3);
    EXPECT_FLOAT_EQ(s->rectTransform()->anchoredPosition().y, 5);
    EXPECT_FLOAT_EQ(s->rectTransform()->anchoredPosition3D().z, 5);
    // The 3D step runs from 0.25 to 0.5 s, so this is its middle: z halfway from 5 to -5 is 0. The
    // fade follows and ends at 0.75 s.
    At(0.375);
    EXPECT_FLOAT_EQ(s->rectTransform()->anchoredPosition3D().z, 0);
    At(0.5);
    EXPECT_FLOAT_EQ(s->rectTransform()->anchoredPosition3D().z, -5);
    At(0.75);
    EXPECT_FLOAT_EQ(s->GetComponent<Engine::CanvasGroup>()->alpha(), 0.25f);
}

TEST_F(AnimationSequenceTest, AResetTweenPutsTheTargetBackToItsValueWhenMade) {
    GameObject* go = GameObject::Create("Plain");
    auto* seq = go->AddComponent<AnimationSequence>();
    go->transform()->localPosition({3, 4, 5});
    // Never added to the sequence: the step only needs it to find its target.
    AnimationSequenceStepTransformMove move;
    // The value is captured here, at (3, 4, 5). The position set to zero afterwards is overwritten
    // within one frame, since the tween has no length, and y is 4 again.
    auto reset = move.GetResetTween(*seq);
    ASSERT_TRUE(reset);
    EXPECT_FLOAT_EQ(reset->Duration(), 0);
    go->transform()->localPosition({0, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 4);
}

}  // namespace
