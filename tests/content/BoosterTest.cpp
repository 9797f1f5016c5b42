/*
 * Fires the Match, Shuffle and Undo boosters on built boards and checks which stones are taken,
 * moved or left waiting. A test builds a layout, collects stones by tapping, fires a booster and
 * steps time while animations run. Ids are dealt when the board is built, so tests pick them
 * through BoardIds or from a stone and never write them as fixed numbers. The inherited results
 * and enables lists record posted events, and a test clears enables when it wants to count from a
 * certain point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Event/Stone/EventStoneCollect.h"
#include "game/Factory/FactoryConfig.h"

namespace {

using namespace PlayTest;
using Game::BoosterType;
using Game::FactoryConfig;

class Boosters : public PlayFixture {
public:
    // Taps the first free stone of the id. If there is none, it records a failure and returns
    // null, so the caller goes on without a tap.
    Stone* Collect(int id) {
        std::vector<Stone*> free = FreeOfId(id);
        EXPECT_FALSE(free.empty()) << "no free stone of id " << id;
        if (free.empty()) return nullptr;
        Tap(free.front());
        return free.front();
    }
    // The level keeps its stones after they are collected and scored, so the difference between
    // two calls is the number a booster took.
    int CollectedCount() const {
        int n = 0;
        for (const Ptr<Stone>& s : level()->stones()) n += s->isCollected() ? 1 : 0;
        return n;
    }
    // Scored stones that are still shrinking are in the queue's own list but not in QueueIds, so
    // they don't count as waiting.
    int Waiting() const { return static_cast<int>(QueueIds().size()); }
};

// What Match takes for each state of the queue, given as indexes into the board's ids.
struct MatchCase {
    // Used as the suffix of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Collected in this order before Match is fired.
    std::vector<int> queue;
    // The index of the id Match completes; -1 for the first stone left on the board.
    int target;
    // Stones Match has to take from the board: three less those of the target id already waiting,
    // so 1 for a pair, 2 for a single and 3 for none.
    int need;
    std::vector<int> waitingAfter;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class MatchStates : public Boosters, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchStates, TakesWhatCompletesATriple) {
    const MatchCase& c = GetParam();
    // Twenty-one stones are seven triples, and a deal has at least seven kinds, so seven different
    // ids occur three times each.
    Build(RowLayout(21));
    std::vector<int> ids = BoardIds();
    for (int i : c.queue) Collect(ids[static_cast<size_t>(i)]);
    // Kept short because the last case needs its scored triple still shrinking in the queue; after
    // a full second it would be gone.
    StepSeconds(0.1);

    int target = c.target >= 0 ? ids[static_cast<size_t>(c.target)] : -1;
    // Resolved after the collects, since they decide which stone is the first one left.
    if (target < 0)
        for (const Ptr<Stone>& s : level()->stones())
            if (!s->isCollected()) {
                target = s->id();
                break;
            }
    int before = CollectedCount();
    Booster(BoosterType::Match);

    // No frame has passed since the booster was fired, so the stones must be taken within that
    // call.
    EXPECT_EQ(CollectedCount() - before, c.need);
    // The triple of the target id is scored; what else waited still waits.
    int scored = 0;
    // Scored stones stay in this list until they have shrunk, so the whole triple can still be
    // counted here. The filter on the id leaves out an earlier triple, as in the last case.
    for (const Ptr<Stone>& s : queue()->stones())
        if (s->id() == target) {
            EXPECT_TRUE(s->isScored());
            ++scored;
        }
    EXPECT_EQ(scored, 3);
    std::vector<int> waitingAfter;
    for (int i : c.waitingAfter) waitingAfter.push_back(ids[static_cast<size_t>(i)]);
    EXPECT_EQ(QueueIds(), waitingAfter);
    EXPECT_TRUE(results.empty());
}

// In the second case ids 0 and 1 wait once each. Match completes 1, the rightmost, with two stones
// from the board, and 0 goes on waiting. In the first case the pair of 0 wins over the single 1 to
// its right and needs one stone.
INSTANTIATE_TEST_SUITE_P(Game, MatchStates,
                         ::testing::Values(MatchCase{"APairWaits", {0, 0, 1}, 0, 1, {1}},
                                           MatchCase{"TwoSinglesTheRightmostGetsTwo", {0, 1}, 1, 2, {0}},
                                           MatchCase{"EmptyQueueTheFirstBoardStone", {}, -1, 3, {}},
                                           MatchCase{
                                               "OnlyShrinkingStonesCountAsEmpty", {2, 2, 2}, -1, 3, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boosters, MatchTakesCoveredStonesToo) {
    // One stone on top covers four; a fifth below is free.
    Build(R"({"layers":[{"index":0,"stones":[{"x":0,"y":0},{"x":1,"y":0},{"x":0,"y":1},{"x":1,"y":1},
              {"x":5,"y":0}]},{"index":1,"stones":[{"x":0.5,"y":0.5}]}]})");
    // The top layer comes first in the list, so this is the id of the stone on top. The six stones
    // are two triples of different ids; the other two of this id lie below, where one stone is
    // free, so at least one of them is covered.
    int target = level()->stones().front()->id();
    std::vector<Stone*> coveredOfTarget;
    for (const Ptr<Stone>& s : level()->stones())
        if (s->id() == target && !IsFree(s.get())) coveredOfTarget.push_back(s.get());
    ASSERT_FALSE(coveredOfTarget.empty());

    Booster(BoosterType::Match);
    for (Stone* s : coveredOfTarget) EXPECT_TRUE(s->isScored());
    EXPECT_EQ(CollectedCount(), 3);
}

TEST_F(Boosters, MatchWithEveryStoneCollectedTakesNothing) {
    // Three stones are a single triple, so the board has one id.
    Build(RowLayout(3));
    int id = BoardIds().front();
    for (int i = 0; i < 3; ++i) Collect(id);
    ASSERT_EQ(CollectedCount(), 3);
    // Counts the scored stones still shrinking too, so any stone added by Match would show.
    size_t before = queue()->stones().size();
    // The three collected made a triple, which won the board; Match adds nothing, not even a loss.
    ASSERT_EQ(results, std::vector<bool>{true});
    Booster(BoosterType::Match);
    EXPECT_EQ(queue()->stones().size(), before);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(Boosters, MatchMayPassSevenWithoutALoss) {
    Build(RowLayout(21));
    std::vector<int> ids = BoardIds();
    // Six single stones wait, one short of seven, and none of them forms a pair.
    for (int i = 0; i < 6; ++i) Collect(ids[static_cast<size_t>(i)]);
    int most = 0;
    // Subscribed after the taps, so the handler sees the collects made by Match and not those of
    // the player.
    QorFramework::StaticBus<Game::EventStoneCollect>::Subscribe(this, [&](const Game::EventStoneCollect& e) {
        EXPECT_TRUE(e.ignoreFull());
        most = std::max(most, Waiting());
    });

    Booster(BoosterType::Match);
    // The first stone Match takes makes seven waiting, which must not end the level because the
    // triple is still being completed.
    EXPECT_GE(most, 7);
    EXPECT_TRUE(results.empty());
    // The rightmost single, ids[5], got its two stones and was scored, so 6 - 1 = 5 are left in
    // their old order.
    EXPECT_EQ(Waiting(), 5);
    EXPECT_EQ(QueueIds(), (std::vector<int>{ids[0], ids[1], ids[2], ids[3], ids[4]}));
    // The handler writes to a local variable, so it is removed before the body ends.
    QorFramework::StaticBus<Game::EventStoneCollect>::Unsubscribe(this);
}

class Shuffles : public Boosters {
public:
    struct Look {
        Vector3 position;
        Color color;
        bool free;
    };
    // Keyed by the stone itself and not by its id, because a shuffle changes ids while the stones
    // stay the same objects. Collected stones are left out.
    std::map<Stone*, Look> LookOfBoard() const {
        std::map<Stone*, Look> out;
        for (const Ptr<Stone>& s : level()->stones())
            if (!s->isCollected())
                out[s.get()] = {s->transform()->position(), s->sprBase()->color(), IsFree(s.get())};
        return out;
    }
    // Sorted so that two boards compare equal when they hold the same ids in different places.
    std::vector<int> SortedBoardIds() const {
        std::vector<int> out;
        for (const Ptr<Stone>& s : level()->stones())
            if (!s->isCollected()) out.push_back(s->id());
        std::sort(out.begin(), out.end());
        return out;
    }
    int ShuffleEnables(bool enabled) const {
        return static_cast<int>(std::count(enables.begin(), enables.end(),
                                           std::pair<BoosterType, bool>{BoosterType::Shuffle, enabled}));
    }
};

TEST_F(Shuffles, DealsTheBoardIdsAnewAndLeavesTheQueueAlone) {
    // Two layers, so blocked tints take part.
    Build(R"({"layers":[{"index":0,"stones":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":3,"y":0},
              {"x":4,"y":0},{"x":5,"y":0},{"x":0,"y":1},{"x":1,"y":1},{"x":2,"y":1},{"x":3,"y":1},{"x":4,"y":1},
              {"x":5,"y":1}]},{"index":1,"stones":[{"x":0.5,"y":0.5},{"x":2.5,"y":0.5},{"x":4.5,"y":0.5},
              {"x":0,"y":3},{"x":1,"y":3},{"x":2,"y":3}]}]})");
    StepSeconds(0.4);
    Collect(level()->stones().front()->id());
    Collect(level()->stones()[4]->id());
    // The snapshots below have to hold resting positions and tints, so the collects get time to
    // finish.
    StepSeconds(0.4);
    std::vector<int> queueIds = QueueIds();
    std::vector<int> boardIds = SortedBoardIds();
    std::map<Stone*, Look> before = LookOfBoard();
    std::map<Stone*, int> idsBefore;
    for (auto& [s, look] : before) idsBefore[s] = s->id();

    enables.clear();
    Booster(BoosterType::Shuffle);
    EXPECT_EQ(enables, (std::vector<std::pair<BoosterType, bool>>{{BoosterType::Shuffle, false}}));
    // Nothing on the board can be picked while the flights run.
    StepSeconds(0.2);
    Stone* free = FreeStones().front();
    Tap(free);
    EXPECT_FALSE(free->isCollected());

    const double enableAt = FactoryConfig::stoneAnimationShuffleDuration() + 0.05;
    // Of the time up to enableAt, 0.2 s went by above and two frames are allowed for the tap.
    // Stopping three frames early shows that Shuffle isn't enabled too soon, and the four frames
    // that follow end one frame past the mark.
    StepSeconds(enableAt - 0.2 - 2.0 / 60 - 3.0 / 60);
    EXPECT_EQ(ShuffleEnables(true), 0);
    StepSeconds(4.0 / 60);
    EXPECT_EQ(ShuffleEnables(true), 1);

    // Every stone is back in its place with its own tint and pickability; only ids moved.
    int moved = 0;
    for (auto& [s, look] : LookOfBoard()) {
        const Look& old = before.at(s);
        EXPECT_NEAR(Vector3::Distance(look.position, old.position), 0, 1e-4f);
        EXPECT_TRUE(Game::StoneExtensions::SameColor(look.color, old.color));
        EXPECT_EQ(look.free, old.free);
        moved += s->id() != idsBefore.at(s) ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
    // The same ids with the same counts are still on the board, so the triples can still be
    // completed.
    EXPECT_EQ(SortedBoardIds(), boardIds);
    EXPECT_EQ(QueueIds(), queueIds);
    Stone* pick = FreeStones().front();
    Tap(pick);
    EXPECT_TRUE(pick->isCollected());
}

TEST_F(Shuffles, ALoneStoneKeepsItsPlaceAndId) {
    Build(RowLayout(3));
    int id = BoardIds().front();
    // Two of the only triple are collected, which leaves one stone with nothing to swap with.
    Collect(id);
    Collect(id);
    Stone* last = FreeStones().at(0);
    Vector3 at = last->transform()->position();
    Booster(BoosterType::Shuffle);
    StepSeconds(FactoryConfig::stoneAnimationShuffleDuration() + 0.1);
    EXPECT_EQ(last->id(), id);
    EXPECT_NEAR(Vector3::Distance(last->transform()->position(), at), 0, 1e-4f);
    // Even with nothing to swap, the booster is disabled and enabled again once, so it can't stay
    // locked.
    EXPECT_EQ(ShuffleEnables(false), 1);
    EXPECT_EQ(ShuffleEnables(true), 1);
}

TEST_F(Shuffles, AMatchDuringTheFlightsWaitsForThemToEnd) {
    Build(RowLayout(21));
    Stone* first = FreeStones().front();
    const int id = first->id();
    Collect(id);
    StepSeconds(0.4);
    std::map<Stone*, Look> before = LookOfBoard();

    Booster(BoosterType::Shuffle);
    StepSeconds(0.1);
    Booster(BoosterType::Match);
    // Match was fired during the flights and has taken nothing yet: the one collected stone is the
    // tapped one.
    EXPECT_EQ(CollectedCount(), 1);

    // With the 0.1 s above, this ends 0.1 s after the flights, late enough for the held Match to
    // have run and early enough to find its triple still in the queue.
    StepSeconds(FactoryConfig::stoneAnimationShuffleDuration());
    // The ids have settled; Match then completes the kind waiting in the tray.
    EXPECT_EQ(CollectedCount(), 3);
    for (const Ptr<Stone>& s : queue()->stones()) {
        EXPECT_EQ(s->id(), id);
        EXPECT_TRUE(s->isScored());
    }
    // Time for the scored stones to shrink away and be switched off.
    StepSeconds(1);
    // Whatever stayed on the board stands where it stood; nothing taken was put back there.
    for (auto& [s, look] : LookOfBoard())
        EXPECT_NEAR(Vector3::Distance(s->transform()->position(), look.position), 0, 1e-4f);
    for (auto& [s, look] : before) {
        // A taken stone that the end of the shuffle had put back on the board would still be
        // active.
        if (s->isCollected()) {
            EXPECT_FALSE(s->gameObject()->activeSelf());
        }
    }
}

TEST_F(Shuffles, AMatchHeldBackForAGoneBoardIsDropped) {
    Build(RowLayout(21));
    Collect(FreeStones().front()->id());
    Booster(BoosterType::Shuffle);
    Booster(BoosterType::Match);
    // The new board replaces the old one while a Match is still held back for it.
    Build(RowLayout(21));
    // Runs past the moment at which the held Match would have fired.
    StepSeconds(FactoryConfig::stoneAnimationShuffleDuration() + 0.2);
    EXPECT_EQ(CollectedCount(), 0);
    // The new board's boosters work at once.
    Booster(BoosterType::Match);
    EXPECT_EQ(CollectedCount(), 3);
}

}  // namespace

namespace {

TEST_F(Boosters, ShuffleRightAfterAnUndoLandsTheReturningStoneAtHome) {
    Build(RowLayout(6));
    Stone* stone = FreeStones().front();
    // Read before the tap, as the stone is in motion when the shuffle starts.
    Vector3 home = stone->transform()->position();
    Tap(stone);
    Step(30);
    ASSERT_TRUE(stone->isCollected());
    Booster(BoosterType::Undo);
    Step(3);  // the stone is on its way back
    ASSERT_FALSE(stone->isCollected());
    // The shuffle catches the stone between queue and board, so it must land at its home and not
    // at the point where it was caught.
    Booster(BoosterType::Shuffle);
    StepSeconds(2);
    EXPECT_NEAR(stone->transform()->position().x, home.x, 1e-3);
    EXPECT_NEAR(stone->transform()->position().y, home.y, 1e-3);
    EXPECT_TRUE(IsFree(stone));
    Tap(stone);
    Step(30);
    EXPECT_TRUE(stone->isCollected()) << "the landed stone can be picked again";
}

}  // namespace
