/*
 * Follows stones on a small built board through being collected, flown to the tray, returned,
 * scored, shuffled and re-skinned. A stone's collider depends on whether it is covered, collected
 * or in flight, and its tint follows its blockers, so collecting or returning one stone also
 * changes the one beneath it. State flags and events change at the call, while movement, fades and
 * delayed scores need game time, so the tests step the engine between the two. The checks read the
 * collider, colour, place, scale and id.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContentFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "game/Data/DataPlayer.h"
#include "game/Logic/Stone/StoneExtensions.h"

using Engine::Color;
using Engine::Vector3;
using Game::Stone;
using GameTests::Layout;

namespace {

const Color kBlocked{0.5f, 0.6f, 0.7f, 1};

// Alpha is compared too, so a stone with the right tint but a changed opacity does not pass.
bool Near(Color a, Color b, float tolerance = 1e-4f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// `covered` at (0, 0) under `blocker` (layer 1, same centre), `free` at (3, 0), and three more free
// stones in a row: two triples, so two ids.
class StoneTest : public GameTests::ContentFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Build(Layout({{{0, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, {{0, 0}}})));
        covered = StoneAt(0, 0, 0);
        blocker = StoneAt(1, 0, 0);
        free = StoneAt(0, 3, 0);
        ASSERT_TRUE(covered && blocker && free);
    }

    // A free stone of layer 0 whose id differs from `id`; the deal always leaves one.
    Stone* FreeWithAnotherId(int id) {
        // Four stones qualify and an id is shared by only three, so they cannot all carry the same
        // one.
        for (const auto& s : level().stones())
            if (s.get() != covered && s.get() != blocker && s->id() != id) return s.get();
        // The failure is recorded without stopping the test, so a usable stone is still returned
        // to keep the caller off a null pointer.
        ADD_FAILURE() << "no free stone with an id other than " << id;
        return free;
    }

    // Reads the collider's switch, which is what decides whether a pointer can hit the stone.
    static bool Pickable(Stone* s) { return s->GetComponent<Engine::BoxCollider2D>()->enabled(); }
    static Vector3 Position(Stone* s) { return s->transformCached()->position(); }
    static float Scale(Stone* s) { return s->transformCached()->localScale().x; }
    static int Tweens() { return Engine::TweenManager::Instance()->activeCount(); }

    // Flies `s` to the tray and lets it land.
    void SendToQueue(Stone* s, Vector3 slot = {0, -6, 0}) {
        // Collect has to come before the flight: the landing looks at the collected state to
        // decide the collider, and an uncollected stone would become pickable in the tray.
        s->Collect();
        s->MoveAndScale(slot, 0.6f);
        engine->StepSeconds(0.35);
    }

    Stone* covered = nullptr;
    Stone* blocker = nullptr;
    Stone* free = nullptr;
};

// No time is stepped here, so the tint must already be set when the board is ready, not faded in.
TEST_F(StoneTest, ACoveredStoneStartsBlockedAndShowsItFromTheFirstFrame) {
    EXPECT_FALSE(Pickable(covered));
    EXPECT_TRUE(Near(covered->sprBase()->color(), kBlocked));
    EXPECT_TRUE(Near(covered->sprIcon()->color(), kBlocked));
    EXPECT_TRUE(Pickable(blocker));
    EXPECT_TRUE(Pickable(free));
    EXPECT_EQ(free->sprBase()->color(), Color::white());
}

TEST_F(StoneTest, CollectingTheOnlyBlockerFreesTheStoneAndReturningItBlocksItAgain) {
    Vector3 home = Position(blocker);
    SendToQueue(blocker);
    EXPECT_TRUE(Pickable(covered));
    EXPECT_TRUE(Near(covered->sprBase()->color(), Color::white()));

    // The flags and the collider beneath change at the call, before the blocker has flown home.
    // Only the tint takes time, so it is caught between the two colours 0.15 s later.
    blocker->Return(home);
    EXPECT_FALSE(blocker->isCollected());
    EXPECT_FALSE(Pickable(covered));
    engine->StepSeconds(0.15);
    Color mid = covered->sprBase()->color();
    EXPECT_LT(mid.r, 1.0f);
    EXPECT_GT(mid.r, kBlocked.r);
    engine->StepSeconds(0.2);
    EXPECT_TRUE(Near(covered->sprBase()->color(), kBlocked));
    EXPECT_TRUE(Near(covered->sprIcon()->color(), kBlocked));
    // The returned blocker lands free and pickable, at scale 1.
    EXPECT_TRUE(Pickable(blocker));
    EXPECT_TRUE(Game::StoneExtensions::SamePosition(Position(blocker), home));
    EXPECT_FLOAT_EQ(Scale(blocker), 1);
}

TEST_F(StoneTest, AStoneTakenWhileCoveredIsNeverMadePickable) {
    SendToQueue(covered);
    EXPECT_FALSE(Pickable(covered));
    // Removing the blocker would normally switch the collider on; the stone beneath is already
    // collected, and that takes precedence.
    SendToQueue(blocker);
    EXPECT_FALSE(Pickable(covered));
    // It follows its blocker in tint, though.
    EXPECT_TRUE(Near(covered->sprBase()->color(), Color::white()));
}

TEST_F(StoneTest, ACollectedStoneEndsWhiteThoughItsFadeWasRunning) {
    // Taking the blocker starts the covered stone's fade to white, which is still under way 0.1 s
    // later.
    blocker->Collect();
    engine->StepSeconds(0.1);
    covered->Collect();
    // Compared exactly and without a step: Collect sets white at once instead of waiting for the
    // fade, and the later check makes sure no leftover tween pulls the colour back.
    EXPECT_EQ(covered->sprBase()->color(), Color::white());
    EXPECT_EQ(covered->sprIcon()->color(), Color::white());
    engine->StepSeconds(0.4);
    EXPECT_TRUE(Near(covered->sprBase()->color(), Color::white()));
}

TEST_F(StoneTest, CollectRaisesItsEventAndReturnRaisesItsOwn) {
    int collects = 0, returns = 0;
    free->eventCollect.Add(this, [&] { ++collects; });
    free->eventReturn.Add(this, [&] { ++returns; });
    Vector3 home = Position(free);
    free->Collect();
    // No flight took place, so the stone is returned to where it already stands; the event is
    // raised all the same.
    free->Return(home);
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(returns, 1);
}

// The place alone decides whether there is anything to do. The different scale of 0.4 is ignored
// too, so this call cannot be used to change only the size.
TEST_F(StoneTest, MoveAndScaleToWhereTheStoneStandsDoesNothingAtAll) {
    int before = Tweens();
    free->MoveAndScale(Position(free), 0.4f);
    EXPECT_EQ(Tweens(), before);
    engine->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Scale(free), 1);
    EXPECT_TRUE(Pickable(free));
}

// The collider is off during a flight in either direction. On landing the collected state decides:
// still collected stays off, returned goes on.
TEST_F(StoneTest, FlightsKeepTheColliderOffAndLandingDecidesIt) {
    Vector3 home = Position(free), slot{1, -6, 0};
    free->Collect();
    free->MoveAndScale(slot, 0.6f);
    engine->StepSeconds(0.15);
    EXPECT_FALSE(Pickable(free));
    engine->StepSeconds(0.2);
    EXPECT_TRUE(Game::StoneExtensions::SamePosition(Position(free), slot));
    EXPECT_FLOAT_EQ(Scale(free), 0.6f);
    EXPECT_FALSE(Pickable(free)) << "a stone arriving in the queue stays unpickable";

    free->Return(home);
    engine->StepSeconds(0.15);
    EXPECT_FALSE(Pickable(free));
    engine->StepSeconds(0.2);
    EXPECT_TRUE(Game::StoneExtensions::SamePosition(Position(free), home));
    EXPECT_TRUE(Pickable(free)) << "a stone arriving on the board is pickable";
}

TEST_F(StoneTest, ScoreVanishesAfterItsDelayOnGameTime) {
    SendToQueue(free);
    free->Score(0.2f, /*playSfx=*/false);
    // The state is set at the call; only the vanishing waits for the delay.
    EXPECT_TRUE(free->isScored());
    EXPECT_TRUE(free->isCollected());
    engine->StepSeconds(0.15);
    EXPECT_FLOAT_EQ(Scale(free), 0.6f) << "nothing before the delay";
    engine->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Scale(free), 0);
    EXPECT_FALSE(free->gameObject()->activeSelf());
    // A scored stone no longer blocks anything; Unscore only shows it again.
    free->Unscore();
    EXPECT_TRUE(free->gameObject()->activeSelf());
    EXPECT_TRUE(free->isScored());
}

TEST_F(StoneTest, OnlyAScoreWithItsSoundPlaysTheMatchSoundWhenItVanishes) {
    WriteMatchSound();
    WriteAsset("FactoryAudio", R"({"_stoneMatch3": "audio/match"})");
    // Another id also guarantees another stone, so the two scores cannot replace each other.
    Stone* other = FreeWithAnotherId(free->id());
    free->Score(0.2f, /*playSfx=*/true);
    other->Score(0.2f, /*playSfx=*/false);
    engine->StepSeconds(0.1);
    // The audio manager comes into being with the first sound, so its absence shows that nothing
    // has been played.
    EXPECT_FALSE(QorFramework::AudioManager::hasInstance()) << "nothing before the delay";
    engine->StepSeconds(0.15);
    ASSERT_TRUE(QorFramework::AudioManager::hasInstance());
    // Both delays of 0.2 s are over at 0.25 s, so a count of 1 means that the silent stone added
    // no second sound.
    EXPECT_EQ(QorFramework::AudioManager::instance()->countActive(), 1);
    engine->StepSeconds(0.4);
    EXPECT_FALSE(other->gameObject()->activeSelf()) << "the silent one vanishes just the same";
}

TEST_F(StoneTest, ScoringAgainReplacesThePendingStep) {
    SendToQueue(free);
    free->Score(0.1f, false);
    free->Score(1.0f, false);
    engine->StepSeconds(0.5);
    // The first score was due at 0.1 s and would have shrunk the stone by now. The second is due
    // at 1.0 s, so the tray scale still stands.
    EXPECT_FLOAT_EQ(Scale(free), 0.6f);
    engine->StepSeconds(1.0);
    EXPECT_FALSE(free->gameObject()->activeSelf());
}

TEST_F(StoneTest, ShuffleFliesToThePartnerAndHandsItsIdOver) {
    // With equal ids the exchange at the end could not be seen.
    free = FreeWithAnotherId(covered->id());
    Vector3 freeHome = Position(free), coveredHome = Position(covered);
    int freeId = free->id(), coveredId = covered->id();
    ASSERT_NE(freeId, coveredId);
    // Each call moves only its own stone, so a swap takes one call on either side.
    free->Shuffle(covered);
    covered->Shuffle(free);
    EXPECT_FALSE(Pickable(free));
    engine->StepSeconds(0.2);
    // Halfway on a linear ease, taking on the partner's tint.
    EXPECT_NEAR(Position(free).x, (freeHome.x + coveredHome.x) / 2, 0.15f);
    EXPECT_LT(free->sprBase()->color().r, 1.0f);
    EXPECT_GT(covered->sprBase()->color().r, kBlocked.r);
    engine->StepSeconds(0.25);

    // Back in place with its own tint and collider; only the ids moved.
    EXPECT_TRUE(Game::StoneExtensions::SamePosition(Position(free), freeHome));
    EXPECT_TRUE(Game::StoneExtensions::SamePosition(Position(covered), coveredHome));
    EXPECT_TRUE(Pickable(free));
    EXPECT_FALSE(Pickable(covered));
    EXPECT_EQ(free->sprBase()->color(), Color::white());
    EXPECT_EQ(free->sprIcon()->color(), Color::white());
    EXPECT_TRUE(Near(covered->sprBase()->color(), kBlocked));
    EXPECT_EQ(covered->id(), freeId);
    EXPECT_EQ(free->id(), coveredId);
}

TEST_F(StoneTest, ShuffleWithItselfStaysPutKeepingTintAndId) {
    Vector3 home = Position(covered);
    int id = covered->id();
    // The partner's place, tint and id are the stone's own, so the exchange must change nothing,
    // and the blocked stone must not become pickable on landing.
    covered->Shuffle(covered);
    engine->StepSeconds(0.5);
    EXPECT_TRUE(Game::StoneExtensions::SamePosition(Position(covered), home));
    EXPECT_TRUE(Near(covered->sprBase()->color(), kBlocked));
    EXPECT_FALSE(Pickable(covered));
    EXPECT_EQ(covered->id(), id);
}

TEST_F(StoneTest, ChangingTheTileSetReskinsEveryLiveStoneAtOnce) {
    free = FreeWithAnotherId(covered->id());
    SendToQueue(blocker);
    SendToQueue(free);
    // The three stones now stand for three states: on the board, in the tray, and scored and
    // hidden. An inactive stone has to change its picture as well.
    free->Score(0, false);
    engine->StepSeconds(0.4);
    ASSERT_FALSE(free->gameObject()->activeSelf());
    auto expectSet = [&](const char* set) {
        for (Stone* s : {covered, blocker, free}) {
            // The picture follows from the id modulo four: id 6 in set b must show a name ending
            // in icons/b2.svg.
            std::string want = std::string("icons/") + set + std::to_string(s->id() % 4) + ".svg";
            const std::string& shown = s->sprIcon()->sprite()->name();
            EXPECT_TRUE(shown.ends_with(want)) << shown << " instead of " << want;
        }
    };
    int ids[] = {covered->id(), blocker->id(), free->id()};
    expectSet("a");
    Game::DataPlayer::stoneTilesetIndex().value(1);
    expectSet("b");
    // An index past either end takes the first or the last set.
    Game::DataPlayer::stoneTilesetIndex().value(7);
    expectSet("b");
    Game::DataPlayer::stoneTilesetIndex().value(-2);
    expectSet("a");
    // Only the pictures change; an altered id would break up the triples.
    EXPECT_EQ(covered->id(), ids[0]);
    EXPECT_EQ(blocker->id(), ids[1]);
    EXPECT_EQ(free->id(), ids[2]);
}

TEST_F(StoneTest, IsNullOrCollectedCoversNoneDestroyedAndCollected) {
    EXPECT_TRUE(Game::StoneExtensions::IsNullOrCollected(nullptr));
    EXPECT_FALSE(Game::StoneExtensions::IsNullOrCollected(free));
    // The handle can still be asked after the object is destroyed, which a raw pointer could not.
    // No frame passes in between, so the destruction must show at once.
    Engine::Ptr<Stone> handle = free;
    Engine::Object::Destroy(free->gameObject());
    EXPECT_TRUE(Game::StoneExtensions::IsNullOrCollected(handle));
    covered->Collect();
    EXPECT_TRUE(Game::StoneExtensions::IsNullOrCollected(covered));
}

TEST_F(StoneTest, ADestroyedBoardTakesItsTweensAlong) {
    free->Focus();
    covered->Shuffle(free);
    blocker->Collect();
    blocker->Score(0.1f, false);
    engine->Step();
    Engine::Object::Destroy(&board());
    // Runs well past the 0.1 s score delay, so a step left pending would act on a destroyed stone
    // here.
    engine->StepSeconds(0.6);
    EXPECT_EQ(Tweens(), 0);
}

}  // namespace
