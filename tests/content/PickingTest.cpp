/*
 * Checks how presses and releases become collected stones. Most tests inject pointers at screen
 * points, so a press travels through the input, the camera and StoneController before a stone
 * lands in the queue and a command on the stack. Between press and release the controller keeps an
 * entry for the pointer in stoneDict, and the tests watch that map to see that entries come and go
 * correctly. Build comes first in a test, since it replaces the board, and Down, Move and Up each
 * step one frame, so their effect can be checked right after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Event/Control/EventControlDown.h"
#include "game/Event/Control/EventControlUp.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Logic/Command/CommandManager.h"

namespace {

using namespace PlayTest;
using Game::CommandManager;
using Game::StoneController;

// The base constructor has already launched the game and closed the tutorial, so the controller
// can be found here. The pointer belongs to that run: after Restart it would have to be looked up
// again.
class Picking : public PlayFixture {
public:
    Picking() {
        controller = Find<StoneController>();
        controller->eventPlaySound.Add(
            this, [this](const QorFramework::AudioConfig* sound) { sounds.push_back(sound); });
    }

    float ScaleOf(const Stone* stone) const { return stone->transform()->localScale().x; }
    // The press feedback draws a stone over all others.
    static int OrderOf(const Stone* stone) { return stone->sprBase()->sortingOrder(); }

    StoneController* controller = nullptr;
    // In the order played, covered sounds as well as collect sounds. Build clears results and
    // enables but not this list, so the counts run from the start of the test.
    std::vector<const QorFramework::AudioConfig*> sounds;
};

TEST_F(Picking, PressAndReleaseOnAFreeStoneCollectsIt) {
    // 21 stones make three rows of seven, x from 0 to 6 and y from 0 to 2, all on one layer and
    // therefore all free.
    Build(RowLayout(21));
    Stone* stone = FreeStones().at(4);
    Vector3 start = stone->transform()->position();

    Down(0, ScreenOf(stone));
    // Twelve frames at 60 a second, enough for the press feedback to grow the stone beyond 1.05.
    StepSeconds(0.2);
    EXPECT_GT(ScaleOf(stone), 1.05f);
    EXPECT_EQ(OrderOf(stone), 1);
    EXPECT_FALSE(stone->isCollected());
    EXPECT_TRUE(sounds.empty());

    // Collecting, the sound and the drawing order all settle within the one frame that Up steps;
    // just the flight to the tray takes longer.
    Up(0, ScreenOf(stone));
    EXPECT_EQ(OrderOf(stone), 0);
    EXPECT_TRUE(stone->isCollected());
    ASSERT_NE(Game::FactoryAudio::stoneCollect(), nullptr);
    EXPECT_EQ(sounds, (std::vector<const QorFramework::AudioConfig*>{Game::FactoryAudio::stoneCollect()}));
    ASSERT_EQ(queue()->stones().size(), 1u);
    EXPECT_EQ(queue()->stones()[0].get(), stone);
    EXPECT_EQ(CommandManager::stack().size(), 1u);
    EXPECT_TRUE(controller->stoneDict().empty());

    // It lands in the first slot at the tray's scale.
    StepSeconds(0.4);
    Vector3 slot = queue()->containers()[0]->position();
    EXPECT_NEAR(stone->transform()->position().x, slot.x, 1e-3f);
    EXPECT_NEAR(stone->transform()->position().y, slot.y, 1e-3f);
    EXPECT_NEAR(ScaleOf(stone), queue()->stoneScale(), 1e-3f);
    // Shows that the stone really travelled, and did not merely lie near the slot from the start.
    EXPECT_GT(Vector3::Distance(start, stone->transform()->position()), 1);
}

// Gestures that must collect nothing; each names the stone that should have shrunk back, if any.
struct Gesture {
    // Becomes part of the test's name, so it has to be letters and digits without spaces.
    const char* name;
    // Returns the stone that was pressed (and focused), or null.
    std::function<Stone*(Picking&)> run;
};

// GoogleTest finds this by argument type and prints the name in failures; without it the parameter
// would be shown as raw bytes.
void PrintTo(const Gesture& g, std::ostream* os) {
    *os << g.name;
}

// Picking is already a test fixture, so the parameter is added through WithParamInterface and not
// through a second fixture base.
class PickingCancels : public Picking, public ::testing::WithParamInterface<Gesture> {};

TEST_P(PickingCancels, NothingIsCollected) {
    // A covered stone at the left (its left half free of the stone above it), and a row of free ones.
    Build(R"({"layers":[{"index":0,"stones":[{"x":0,"y":0},{"x":2,"y":0},{"x":3,"y":0},{"x":4,"y":0},
              {"x":5,"y":0},{"x":6,"y":0}]},{"index":1,"stones":[{"x":0.5,"y":0},{"x":2,"y":2},{"x":3,"y":2}]}]})");
    Stone* pressed = GetParam().run(*this);
    // Gives a stone that grew under the press time to shrink back before its scale is compared.
    StepSeconds(0.5);
    for (const Ptr<Stone>& s : level()->stones()) EXPECT_FALSE(s->isCollected());
    EXPECT_TRUE(queue()->stones().empty());
    EXPECT_TRUE(CommandManager::stack().empty());
    // Counts the collect sound alone, because a press on a covered stone plays a sound of its own.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Game::FactoryAudio::stoneCollect()), 0);
    EXPECT_TRUE(controller->stoneDict().empty());
    // Goes over the whole board, so a gesture that left feedback on some other stone fails too.
    for (const Ptr<Stone>& s : level()->stones()) {
        EXPECT_NEAR(ScaleOf(s.get()), 1, 1e-3f);
        EXPECT_EQ(OrderOf(s.get()), 0);
    }
    if (pressed) {
        EXPECT_FALSE(pressed->isCollected());
    }
}

// Finds a stone with y = 0 by its x and the depth of its layer; layer 0 lies at z = 0 and layer 1
// at z = -1, so a tolerance of 0.5 keeps them apart. Null when nothing matches, which callers must
// rule out before they ask for its screen point.
Stone* StoneAt(Picking& t, float x, float layerZ) {
    for (const Ptr<Stone>& s : t.level()->stones()) {
        Vector3 p = s->transform()->position();
        if (std::abs(p.x - x) < 1e-3f && std::abs(p.y) < 1e-3f && std::abs(p.z - layerZ) < 0.5f)
            return s.get();
    }
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(Game, PickingCancels,
                         ::testing::Values(Gesture{"SlideOffAndReleaseElsewhere",
                                                   [](Picking& t) {
                                                       Stone* s = StoneAt(t, 3, 0);
                                                       t.Down(0, t.ScreenOf(s));
                                                       // Above the topmost stone of this column, which is
                                                       // at (3, 2), so the release finds no stone.
                                                       t.Move(0, t.ScreenOf(Vector3{3, 3, 0}));
                                                       t.Up(0, t.ScreenOf(Vector3{3, 3, 0}));
                                                       return s;
                                                   }},
                                           Gesture{"PressOnABlockedStone",
                                                   [](Picking& t) {
                                                       Stone* covered = StoneAt(t, 0, 0);
                                                       // Makes sure that the layout really blocks this
                                                       // stone; otherwise the case would test an ordinary
                                                       // press.
                                                       EXPECT_FALSE(PlayFixture::IsFree(covered));
                                                       // Its left half: no stone above reaches there.
                                                       Vector2 at = t.ScreenOf(Vector3{-0.3f, 0, 0});
                                                       t.Down(0, at);
                                                       t.Up(0, at);
                                                       return static_cast<Stone*>(nullptr);
                                                   }},
                                           Gesture{"PressOnTheEmptyBoard",
                                                   [](Picking& t) {
                                                       // Below the lowest row, which is at y = 0, and
                                                       // between the columns at 0.5 and 2.
                                                       Vector2 at = t.ScreenOf(Vector3{1.2f, -1.2f, 0});
                                                       t.Down(0, at);
                                                       t.Up(0, at);
                                                       return static_cast<Stone*>(nullptr);
                                                   }},
                                           Gesture{"ReleaseOverAnotherStone",
                                                   [](Picking& t) {
                                                       Stone* first = StoneAt(t, 4, 0);
                                                       // This stone is free as well, so the release alone
                                                       // must not be enough to collect it.
                                                       Stone* other = StoneAt(t, 5, 0);
                                                       t.Down(0, t.ScreenOf(first));
                                                       t.Move(0, t.ScreenOf(other));
                                                       t.Up(0, t.ScreenOf(other));
                                                       return first;
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pointers go down as 0, 1 and come up as 1, 0. Were the entries matched by order and not by
// pointer id, the first release would collect the wrong stone.
TEST_F(Picking, TwoPointersCollectTwoStonesEachByItsOwnEntry) {
    Build(RowLayout(21));
    Stone* a = FreeStones().at(1);
    Stone* b = FreeStones().at(5);
    Down(0, ScreenOf(a));
    Down(1, ScreenOf(b));
    EXPECT_EQ(controller->stoneDict().size(), 2u);
    Up(1, ScreenOf(b));
    EXPECT_TRUE(b->isCollected());
    EXPECT_FALSE(a->isCollected());
    Up(0, ScreenOf(a));
    EXPECT_TRUE(a->isCollected());
    EXPECT_EQ(queue()->stones().size(), 2u);
    EXPECT_EQ(CommandManager::stack().size(), 2u);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(Picking, InputIsIgnoredAfterTheResultUntilTheNextLevelStart) {
    Build(RowLayout(21));
    // Seven different kinds: the seventh loses the level.
    std::vector<int> ids = BoardIds();
    ASSERT_GE(ids.size(), 7u);
    Stone* held = nullptr;
    for (int i = 0; i < 7; ++i) {
        if (i == 6) {
            // A press held across the result.
            held = FreeOfId(ids[6]).at(1);
            Down(1, ScreenOf(held));
        }
        // Tap uses pointer 0, which leaves the held press on pointer 1 untouched.
        Tap(FreeOfId(ids[static_cast<size_t>(i)]).front());
    }
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // Seven kinds, one stone each: no triple could form and clear room in the tray.
    ASSERT_EQ(QueueIds().size(), 7u);

    Stone* next = FreeStones().front();
    Tap(next);
    EXPECT_FALSE(next->isCollected());
    EXPECT_EQ(QueueIds().size(), 7u);
    // The release of the held press is not passed on: its entry stays until the next level start.
    Up(1, ScreenOf(held));
    EXPECT_FALSE(held->isCollected());
    // The one entry is that of pointer 1; the ignored tap on pointer 0 added none.
    EXPECT_EQ(controller->stoneDict().size(), 1u);
    // One for each of the seven collected stones; neither the held press nor the tap after the
    // result made a sound.
    EXPECT_EQ(sounds.size(), 7u);

    // Checked without a step in between, so the controller must clear its entries while the event
    // is being posted.
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    EXPECT_TRUE(controller->stoneDict().empty());
}

TEST_F(Picking, APerspectiveCameraPicksTheStoneUnderThePress) {
    // Set before Build, so that the board is constructed with the perspective view already in
    // place.
    camera()->orthographic(false);
    camera()->fieldOfView(40);
    Build(RowLayout(21));
    ASSERT_LT(camera()->transform()->position().z, -5);
    // Both stones are looked up before the first tap, so index 13 still refers to the full board
    // of 21.
    for (Stone* stone : {FreeStones().at(0), FreeStones().at(13)}) {
        Tap(stone);
        EXPECT_TRUE(stone->isCollected());
    }
}

TEST_F(Picking, ASecondPressOfAPointerWithoutItsReleaseTakesOver) {
    // The engine never sends it; should it come, the first stone shrinks back and the new one counts.
    Build(RowLayout(21));
    Stone* a = FreeStones().at(0);
    Stone* b = FreeStones().at(3);
    // Posted straight to the bus, past the input and the camera, which is why it carries the
    // stone's world position and not a screen point. The 0 is the pointer id, the same for both
    // presses.
    QorFramework::StaticBus<Game::EventControlDown>::Post(
        Game::EventControlDown(a->transform()->position(), 0));
    QorFramework::StaticBus<Game::EventControlDown>::Post(
        Game::EventControlDown(b->transform()->position(), 0));
    // No frame has passed: the second press puts the first stone back in the normal drawing order
    // at once.
    EXPECT_EQ(OrderOf(a), 0);
    EXPECT_EQ(OrderOf(b), 1);
    EXPECT_TRUE(Logged("pressed again without a release"));
    // Pointer 0 now stands for the second stone, so its release there collects that one.
    QorFramework::StaticBus<Game::EventControlUp>::Post(Game::EventControlUp(b->transform()->position(), 0));
    EXPECT_TRUE(b->isCollected());
    EXPECT_FALSE(a->isCollected());
}

}  // namespace

namespace {

// A press on a covered stone answers with a short wiggle and the soft covered sound, and changes
// nothing else; the stone stands square again once the wiggle is over.
TEST_F(Picking, APressOnACoveredStoneShakesItAndChangesNothing) {
    Build(R"({"layers":[{"index":0,"stones":[{"x":0,"y":0},{"x":2,"y":0},{"x":3,"y":0}]},
              {"index":1,"stones":[{"x":0.5,"y":0},{"x":2,"y":2},{"x":3,"y":2}]}]})");
    Stone* covered = StoneAt(*this, 0, 0);
    ASSERT_FALSE(PlayFixture::IsFree(covered));
    Vector3 place = covered->transform()->position();
    // Inside the covered stone but left of the one above it, which is centred at x = 0.5.
    Vector2 at = ScreenOf(Vector3{-0.3f, 0, 0});
    Down(0, at);
    // Catches the wiggle in motion; it is over by the later check.
    Step(3);
    float tilt = covered->transform()->localEulerAngles().z;
    // Euler angles can be reported from 0 to 360, so a small turn the other way reads as a large
    // one: 355 becomes -5, and its size of 5 passes the limit of 1.
    EXPECT_GT(std::abs(tilt > 180 ? tilt - 360 : tilt), 1.0f) << "the covered stone did not move";
    Up(0, at);
    // One sound for the press and none for the release.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], Game::FactoryAudio::stoneCovered());
    EXPECT_NE(sounds[0], nullptr);
    // Lets the wiggle run out, so that the angle, place and scale below are those at rest.
    StepSeconds(0.6);
    EXPECT_NEAR(covered->transform()->localEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(covered->transform()->position().x, place.x, 1e-4f);
    EXPECT_NEAR(ScaleOf(covered), 1, 1e-4f);
    EXPECT_FALSE(covered->isCollected());
    EXPECT_TRUE(queue()->stones().empty());
    EXPECT_TRUE(CommandManager::stack().empty());
    EXPECT_TRUE(controller->stoneDict().empty());

    // The stone on top, pressed where it covers the other, is taken as before, and nothing shakes.
    Stone* top = StoneAt(*this, 0.5f, -1);
    ASSERT_TRUE(top);
    Tap(top);
    EXPECT_TRUE(top->isCollected());
    EXPECT_EQ(sounds.back(), Game::FactoryAudio::stoneCollect());
    // Taking the top stone must not be mistaken for a press on the one below, which would start
    // the wiggle again.
    EXPECT_NEAR(covered->transform()->localEulerAngles().z, 0, 1e-3f);
}

}  // namespace
