/*
 * Drives a single stone's animation component directly and checks what is left on the stone after
 * game time is stepped. Tweens run on channels such as colour, scale and flight, and a new tween
 * kills the one it replaces and starts from the value then shown. The tests read that from the
 * stone's colour, scale and sorting order and from the number of running tweens, which is why
 * several step just one frame after a replacement.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/Logic/Stone/StoneAnimation.h"
#include "game/Logic/Stone/StoneExtensions.h"

using Engine::Color;
using Game::Stone;
using Game::StoneAnimation;
using GameTests::Layout;

namespace {

const Color kBlocked{0.5f, 0.6f, 0.7f, 1};

// One free stone on an otherwise empty board, driven through its animation directly.
class StoneAnimationTest : public GameTests::ContentFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Build(Layout({{{0, 0}, {1, 0}, {2, 0}}})));
        stone = StoneAt(0, 0, 0);
        ASSERT_TRUE(stone);
        animation = stone->GetComponent<StoneAnimation>();
        ASSERT_TRUE(animation);
    }

    float Scale() const { return stone->transformCached()->localScale().x; }
    Color Base() const { return stone->sprBase()->color(); }
    // Counts the tweens of the whole manager, not just this stone's, so the exact counts below
    // hold only while nothing else on the board is animating.
    static int Tweens() { return Engine::TweenManager::Instance()->activeCount(); }

    Stone* stone = nullptr;
    StoneAnimation* animation = nullptr;
};

TEST_F(StoneAnimationTest, DimToTheColourAlreadyShownStartsNothing) {
    ASSERT_EQ(Tweens(), 0);
    animation->PlayDim(false);
    EXPECT_EQ(Tweens(), 0);
}

// PlayDim compares its goal with the colour on the stone, not with the goal of the running tween.
// No frame passes after PlayDim(false), so the stone is still blocked-coloured, the last call is
// ignored and the fade to white runs to its end.
TEST_F(StoneAnimationTest, DimToTheShownColourLeavesARunningDimAlone) {
    animation->PlayDim(true);
    animation->CompleteRendererTween();
    animation->PlayDim(false);
    // Still showing the blocked colour, so this asks for nothing new.
    animation->PlayDim(true);
    engine->StepSeconds(0.35);
    EXPECT_TRUE(Game::StoneExtensions::SameColor(Base(), Color::white()));
}

TEST_F(StoneAnimationTest, ANewDimReplacesTheOldFromTheColourShown) {
    animation->PlayDim(true);
    animation->CompleteRendererTween();
    animation->PlayDim(false);
    engine->StepSeconds(0.15);
    Color mid = Base();
    ASSERT_GT(mid.r, kBlocked.r);
    ASSERT_LT(mid.r, 1.0f);
    animation->PlayDim(true);
    // One counted tween carries both face and icon, so a count of 1 shows that the old fade was
    // killed rather than left to compete with the new one.
    EXPECT_EQ(Tweens(), 1);
    engine->Step();
    // From the mid colour, not from white or from the blocked end.
    EXPECT_NEAR(Base().r, mid.r, 0.05f);
    EXPECT_LT(Base().r, mid.r);
    engine->StepSeconds(0.35);
    EXPECT_TRUE(Game::StoneExtensions::SameColor(Base(), kBlocked));
    EXPECT_TRUE(Game::StoneExtensions::SameColor(stone->sprIcon()->color(), kBlocked));
}

TEST_F(StoneAnimationTest, CompleteRendererTweenShowsTheEndInTheSameFrame) {
    animation->PlayDim(true);
    animation->CompleteRendererTween();
    EXPECT_TRUE(Game::StoneExtensions::SameColor(Base(), kBlocked));
    EXPECT_TRUE(Game::StoneExtensions::SameColor(stone->sprIcon()->color(), kBlocked));
    EXPECT_EQ(Tweens(), 0);
}

TEST_F(StoneAnimationTest, FocusGrowsOnTopAndAnEarlyReleaseShrinksFromWhereItStands) {
    animation->PlayFocus();
    EXPECT_EQ(stone->sprBase()->sortingOrder(), 1);
    EXPECT_EQ(stone->sprIcon()->sortingOrder(), 1);
    engine->StepSeconds(0.1);
    float pressed = Scale();
    ASSERT_GT(pressed, 1.0f);
    animation->PlayUnfocus();
    // The sorting order drops back at the call, while the stone is still larger than its
    // neighbours and shrinking.
    EXPECT_EQ(stone->sprBase()->sortingOrder(), 0);
    EXPECT_EQ(Tweens(), 1);
    engine->Step();
    EXPECT_NEAR(Scale(), pressed, 0.05f);
    engine->StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(StoneAnimationTest, FocusReachesItsScale) {
    animation->PlayFocus();
    engine->StepSeconds(0.35);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
}

TEST_F(StoneAnimationTest, AMoveKillsTheFocusAndScalesFromTheCurrentScale) {
    animation->PlayFocus();
    engine->StepSeconds(0.1);
    float pressed = Scale();
    auto move = animation->PlayMoveAndScale({2, -5, 0}, 0.5f);
    ASSERT_TRUE(move);
    // Place and scale travel in one tween, so a count of 1 leaves no room for the focus.
    EXPECT_EQ(Tweens(), 1);
    engine->Step();
    EXPECT_NEAR(Scale(), pressed, 0.08f);
    engine->StepSeconds(0.35);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_TRUE(Game::StoneExtensions::SamePosition(stone->transformCached()->position(), {2, -5, 0}));
    EXPECT_EQ(Tweens(), 0);
}

TEST_F(StoneAnimationTest, ScoreShrinksToNothingAndHidesTheStone) {
    animation->PlayScore();
    engine->StepSeconds(0.35);
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FALSE(stone->gameObject()->activeSelf());
}

TEST_F(StoneAnimationTest, AShuffleKillsEveryOtherChannel) {
    animation->PlayFocus();
    animation->PlayDim(true);
    animation->PlayShuffle({3, 0, 0}, false);
    // Focus and dim were two tweens; the shuffle ends both and is the only one left.
    EXPECT_EQ(Tweens(), 1);
    // The flag picks the tint the flight ends in, true for blocked. The second shuffle replaces
    // the first before a frame has run, so its place and tint win.
    animation->PlayShuffle({0, 3, 0}, true);
    EXPECT_EQ(Tweens(), 1);
    engine->StepSeconds(0.45);
    EXPECT_TRUE(Game::StoneExtensions::SamePosition(stone->transformCached()->position(), {0, 3, 0}));
    EXPECT_TRUE(Game::StoneExtensions::SameColor(Base(), kBlocked));
    // The focus was killed where it stood, not completed.
    EXPECT_LT(Scale(), 1.2f);
}

TEST_F(StoneAnimationTest, ATweenKilledByItsChannelRunsNoCompletion) {
    bool completed = false;
    animation->PlayMoveAndScale({4, 0, 0}, 1)->OnComplete([&] { completed = true; });
    engine->Step();
    // Focus and move both drive the scale, so this kills the move one frame after its start. Half
    // a second is longer than a move takes, so a surviving one would have completed by the check.
    animation->PlayFocus();
    engine->StepSeconds(0.5);
    EXPECT_FALSE(completed);
}

}  // namespace
