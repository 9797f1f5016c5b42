/*
 * Drives an Animator through a simulated engine and checks the poses, times and finish events that
 * come out. Clips made by the fixture append their name and normalized time to a shared list when
 * sampled, and a stateFinished listener appends to a second list, so the tests can compare what
 * happened after a chosen number of frames. The usual order is Play, then engine.Step, then the
 * checks, because Play samples one pose itself and later progress comes from stepping. A frame
 * lasts 0.125 s, so a 0.5 s clip takes four frames at normal speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

// Frames of 1/8 s, and an animator whose clips write down every pose they are asked for.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The clips are later played by their own names, so AddClip also makes a state called
        // after the clip.
        animator = GameObject::Create("fader")->AddComponent<Animator>();
        animator->AddClip(Clip("FadeIn", 0.5f, false));
        animator->AddClip(Clip("FadeOut", 0.25f, false));
        animator->AddClip(Clip("Pulse", 0.5f, true));
        animator->stateFinished.Add(this, [this](std::string state) { finished.push_back(state); });
    }

    // Builds a clip whose sampler records instead of moving anything. The closure holds its own
    // copy of the name, since the parameter is gone by the time the clip is sampled. The recorded
    // name is the clip's, which can differ from the name of the state playing it.
    AnimationClip Clip(const std::string& name, float length, bool loop) {
        return {name, length, loop, [this, name](float t) { poses.push_back({name, t}); }};
    }
    // Gives -1 when nothing was sampled, a value outside the 0 to 1 range of poses, so an empty
    // list cannot pass for a real pose.
    float LastPose() const { return poses.empty() ? -1 : poses.back().second; }

    // One eighth is exact in binary, so summed frame times carry no rounding error and some checks
    // can use plain equality.
    Testing engine{Testing::Options{0.125}};
    Animator* animator = nullptr;
    std::vector<std::pair<std::string, float>> poses;
    std::vector<std::string> finished;
};

TEST_F(AnimatorFixture, PlayAppliesThePoseAtOnce) {
    // The second argument is a normalized start, not seconds: 0.25 s into this 0.5 s clip would
    // have given pose 0.5.
    animator->Play("FadeIn", 0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(), "FadeIn");
    EXPECT_TRUE(animator->IsPlaying());
    ASSERT_EQ(poses.size(), 1u);
    EXPECT_EQ(poses[0], (std::pair<std::string, float>{"FadeIn", 0.25f}));
}

TEST_F(AnimatorFixture, AOneShotStateEndsOnItsLastPoseAndSaysSo) {
    animator->Play("FadeIn");
    // Three frames are 0.375 s, and 0.375 / 0.5 = 0.75; the fourth brings the time to 1 and ends
    // the state.
    engine.Step(3);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.75f);
    EXPECT_TRUE(finished.empty());
    engine.Step();
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->normalizedTime(), 1.0f);
    EXPECT_EQ(LastPose(), 1.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"FadeIn"}));

    // Remembered so that the four extra frames can be shown to add no pose, while the state's name
    // stays current after the end.
    size_t posesAtEnd = poses.size();
    engine.Step(4);
    EXPECT_EQ(finished.size(), 1u) << "finished is raised once";
    EXPECT_EQ(poses.size(), posesAtEnd) << "a finished state is not sampled again";
    EXPECT_EQ(animator->GetCurrentStateName(), "FadeIn");
}

TEST_F(AnimatorFixture, ALoopingStateWrapsItsPoseAndNeverFinishes) {
    animator->Play("Pulse");
    // Five frames are 0.625 s, or 1.25 lengths of the clip. normalizedTime keeps the whole loops,
    // while the pose receives only the fraction, 0.25.
    engine.Step(5);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.25f);
    EXPECT_FLOAT_EQ(LastPose(), 0.25f);
    engine.Step(40);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_TRUE(finished.empty());
}

// One row of the speed table. Both start and endTime are normalized, and endTime is not checked in
// a row that never finishes.
struct SpeedCase {
    const char* name;
    float speed;
    float start;
    int framesToFinish;  // -1: never within 16 frames
    float endTime;
};

// GoogleTest finds this overload by argument type and prints the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorSpeed : public AnimatorFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeed, ScalesHowFastTheStateRuns) {
    const SpeedCase& c = GetParam();
    animator->speed(c.speed);
    animator->Play("FadeIn", c.start);
    int frames = 0;
    // The limit of 16 frames ends the loop for a stopped state; the slowest finishing case needs
    // 8.
    while (animator->IsPlaying() && frames < 16) {
        engine.Step();
        ++frames;
    }
    if (c.framesToFinish < 0) {
        EXPECT_TRUE(animator->IsPlaying());
        // At speed 0 the time must still be exactly where Play put it.
        EXPECT_FLOAT_EQ(animator->normalizedTime(), c.start);
    } else {
        EXPECT_EQ(frames, c.framesToFinish);
        EXPECT_EQ(LastPose(), c.endTime);
        EXPECT_EQ(finished.size(), 1u);
    }
}

// Each frame moves the normalized time by 0.125 * speed / 0.5. Double therefore gains 0.5 a frame
// and ends after 2, Half gains 0.125 and needs 8, and Backwards loses 0.25 a frame from 1,
// finishing at pose 0 after 4.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSpeed,
                         ::testing::Values(SpeedCase{"Normal", 1, 0, 4, 1}, SpeedCase{"Double", 2, 0, 2, 1},
                                           SpeedCase{"Half", 0.5f, 0, 8, 1},
                                           SpeedCase{"FromHalfWay", 1, 0.5f, 2, 1},
                                           SpeedCase{"Backwards", -1, 1, 4, 0},
                                           SpeedCase{"Stopped", 0, 0.5f, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorFixture, UpdateModeChoosesScaledOrUnscaledTime) {
    Time::timeScale(0);
    animator->Play("FadeIn");
    engine.Step(4);
    EXPECT_TRUE(animator->IsPlaying()) << "a paused game holds normal animators";
    EXPECT_EQ(animator->normalizedTime(), 0.0f);

    // The mode changes while the state is running, without another Play, and the next four frames
    // are enough to finish the whole clip.
    animator->updateMode(AnimatorUpdateMode::UnscaledTime);
    engine.Step(4);
    EXPECT_FALSE(animator->IsPlaying()) << "unscaled animators run through a pause";
    Time::timeScale(1);
}

// Plays a state in the Update of a chosen frame.
struct PlayOnFrame : Behaviour {
    Animator* animator = nullptr;
    std::string state;
    int frame = 0;
    // Calls Play in the middle of a frame, so the result could depend on whether the animator has
    // already updated in it.
    void Update() override {
        if (Time::frameCount() == frame) animator->Play(state);
    }
};

TEST_F(AnimatorFixture, PlayDuringAFrameCountsFromTheNextOneWhicheverUpdatesFirst) {
    // This player updates after the animator (added later) ...
    auto* late = animator->gameObject()->AddComponent<PlayOnFrame>();
    late->animator = animator;
    late->state = "FadeOut";
    late->frame = 1;
    // ... this one before its animator.
    auto* other = GameObject::Create("other");
    auto* early = other->AddComponent<PlayOnFrame>();
    auto* second = other->AddComponent<Animator>();
    second->AddClip(Clip("FadeOut", 0.25f, false));
    early->animator = second;
    early->state = "FadeOut";
    early->frame = 1;

    // Both players fire in this frame. Neither animator may count it, or the one updating after
    // its player would run a frame ahead of the other.
    engine.Step();
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_EQ(second->normalizedTime(), 0.0f);
    // The first counted frame: 0.125 / 0.25 = 0.5 for both, so the next one finishes them
    // together.
    engine.Step();
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(second->normalizedTime(), 0.5f);
    engine.Step();
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
}

TEST_F(AnimatorFixture, FinishingCanChainIntoTheNextState) {
    // A second listener beside the fixture's recording one; it calls Play from inside the finish
    // event, which must not be undone once the event returns.
    animator->stateFinished.Add(
        this,
        [this](std::string state) {
            if (state == "FadeIn") animator->Play("FadeOut");
        },
        1);
    animator->Play("FadeIn");
    engine.Step(4);
    EXPECT_EQ(animator->GetCurrentStateName(), "FadeOut");
    EXPECT_TRUE(animator->IsPlaying());
    // The 0 is FadeOut's opening pose, sampled by the chained Play after FadeIn's last pose of 1.
    EXPECT_EQ(LastPose(), 0.0f);
    engine.Step(2);
    EXPECT_EQ(finished, (std::vector<std::string>{"FadeIn", "FadeOut"}));
}

TEST_F(AnimatorFixture, UnknownStatesAreLoggedAndChangeNothing) {
    std::vector<std::string> warnings;
    // The sink refers to the local warnings list, so the previous one is put back before the test
    // returns.
    auto previous = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    animator->Play("FadeIn");
    animator->Play("Bounce");
    Log::SetSink(previous);
    EXPECT_EQ(animator->GetCurrentStateName(), "FadeIn");
    EXPECT_TRUE(animator->IsPlaying());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Bounce'"), std::string::npos);
}

TEST_F(AnimatorFixture, StatesAndClipLengthsByName) {
    // An animator that has played nothing reports an empty name; the lookups below are
    // case-sensitive and give length 0 for an unknown clip.
    EXPECT_EQ(GameObject::Create("blank")->AddComponent<Animator>()->GetCurrentStateName(), "");
    EXPECT_TRUE(animator->HasState("FadeOut"));
    EXPECT_FALSE(animator->HasState("fadeout"));
    EXPECT_EQ(animator->GetClipLength("FadeOut"), 0.25f);
    EXPECT_EQ(animator->GetClipLength("Missing"), 0.0f);

    // A second state on a clip of the same name: lengths come from the first clip so named.
    animator->AddState("FadeOutSlow", Clip("FadeOut", 2.0f, false));
    EXPECT_EQ(animator->GetClipLength("FadeOut"), 0.25f);
    // Three clips from the fixture plus the slow one: a repeated clip name does not merge entries.
    EXPECT_EQ(animator->clips().size(), 4u);
    // Adding a state name again replaces it.
    animator->AddState("FadeIn", Clip("FadeInFast", 0.125f, false));
    EXPECT_EQ(animator->clips().size(), 4u);
    // Lengths are looked up by clip name, not state name. The state FadeIn still exists, but its
    // clip is now FadeInFast, so no clip called FadeIn is left.
    EXPECT_EQ(animator->GetClipLength("FadeIn"), 0.0f);
    animator->Play("FadeIn");
    // The replacement lasts 0.125 s, so a single frame finishes it; the old clip would have needed
    // four.
    engine.Step();
    EXPECT_FALSE(animator->IsPlaying());
}

// With no length to divide by, the state still stays playing until the next frame, then goes to
// pose 1 and raises its finish event as usual.
TEST_F(AnimatorFixture, ZeroLengthClipEndsOnTheNextFrame) {
    animator->AddClip(Clip("Snap", 0, false));
    animator->Play("Snap");
    EXPECT_TRUE(animator->IsPlaying());
    engine.Step();
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(LastPose(), 1.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Snap"}));
}

TEST_F(AnimatorFixture, ADisabledAnimatorHoldsItsPose) {
    animator->Play("FadeIn");
    engine.Step();
    animator->enabled(false);
    engine.Step(8);
    // Only the one enabled frame counts, 0.125 / 0.5 = 0.25. The eight disabled ones are not
    // caught up later, so three more frames are needed to reach 1.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    animator->enabled(true);
    engine.Step(3);
    EXPECT_FALSE(animator->IsPlaying());
}

}  // namespace
