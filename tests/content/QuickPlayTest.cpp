#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/DataLevel.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Command/CommandManager.h"

// Actions that follow each other faster than the flights they start: undos, collects, shuffles
// and several fingers within one flight's time.
namespace {

using namespace PlayTest;
using Game::BoosterType;
using Game::FactoryConfig;

// Layer 0: X at (0, 0), Y at (1, 0) and three more free stones; layer 1: B at (0.5, 0), covering
// X's right half and Y's left half.
constexpr const char* kHalfCovered =
    R"({"layers":[{"index":0,"stones":[{"x":0,"y":0},{"x":1,"y":0},{"x":3,"y":0},{"x":4,"y":0},
       {"x":5,"y":0}]},{"index":1,"stones":[{"x":0.5,"y":0}]}]})";

class QuickPlay : public PlayFixture {
public:
    static bool Pickable(const Stone* s) { return s->GetComponent<Engine::BoxCollider2D>()->enabled(); }
    static Vector3 PositionOf(const Stone* s) { return s->transform()->position(); }
    static float ScaleOf(const Stone* s) { return s->transform()->localScale().x; }
    static bool Looks(const Stone* s, Color c) {
        return Game::StoneExtensions::SameColor(s->sprBase()->color(), c) &&
               Game::StoneExtensions::SameColor(s->sprIcon()->color(), c);
    }
    static double ShuffleSeconds() { return FactoryConfig::stoneAnimationShuffleDuration() + 0.1; }

    // The half-covered board, with X, Y and B found by their links.
    void BuildHalfCovered() {
        Build(kHalfCovered);
        for (const Ptr<Stone>& s : level()->stones()) {
            if (s->blockR && !s->blockL) x = s.get();
            if (s->blockL && !s->blockR) y = s.get();
        }
        ASSERT_TRUE(x && y);
        b = x->blockR.get();
        ASSERT_TRUE(b);
        ASSERT_EQ(y->blockL.get(), b);
    }
    // A point on X's left half, which B does not cover.
    Vector2 XUncoveredHalf() const {
        Vector3 step = PositionOf(y) - PositionOf(x);
        return ScreenOf(PositionOf(x) - step * 0.3f);
    }
    // B collected, then X (now free) collected, both landed in the tray.
    void CollectBThenX() {
        Tap(b);
        StepSeconds(0.5);
        ASSERT_TRUE(IsFree(x));
        Tap(x);
        StepSeconds(0.5);
        ASSERT_TRUE(x->isCollected());
    }
    void ExpectXCoveredForGood() {
        EXPECT_FALSE(Pickable(x)) << "X is under B";
        EXPECT_TRUE(Looks(x, FactoryConfig::stoneBlockedColor())) << "X shows it is covered";
        Down(0, XUncoveredHalf());
        Up(0, XUncoveredHalf());
        EXPECT_FALSE(x->isCollected()) << "a covered stone was collected";
    }

    struct Place {
        Vector3 position;
        float scale;
    };
    std::map<Stone*, Place> BoardPlaces() const {
        std::map<Stone*, Place> out;
        for (const Ptr<Stone>& s : level()->stones())
            if (!s->isCollected()) out[s.get()] = {PositionOf(s.get()), ScaleOf(s.get())};
        return out;
    }
    void ExpectEveryStoneHome(const std::map<Stone*, Place>& before) {
        for (auto& [s, place] : before) {
            EXPECT_NEAR(Vector3::Distance(PositionOf(s), place.position), 0, 1e-4f) << s->gameObject()->name();
            EXPECT_NEAR(ScaleOf(s), 1, 1e-4f);
            EXPECT_EQ(Pickable(s), IsFree(s));
        }
    }

    Stone* x = nullptr;
    Stone* y = nullptr;
    Stone* b = nullptr;
};

TEST_F(QuickPlay, TwoQuickUndosLeaveTheStoneUnderTheReturnedBlockerCovered) {
    BuildHalfCovered();
    CollectBThenX();
    Booster(BoosterType::Undo);  // X flies home
    Step(3);
    Booster(BoosterType::Undo);  // B comes back over X while X is still flying
    StepSeconds(1);
    ASSERT_FALSE(x->isCollected());
    ASSERT_FALSE(b->isCollected());
    EXPECT_TRUE(Pickable(b));
    ExpectXCoveredForGood();
}

TEST_F(QuickPlay, ABlockerUndoneDuringAShuffleCoversTheStoneWhenTheFlightsEnd) {
    BuildHalfCovered();
    Tap(b);
    StepSeconds(0.5);
    ASSERT_TRUE(IsFree(x));
    Booster(BoosterType::Shuffle);
    StepSeconds(0.1);
    Booster(BoosterType::Undo);  // B flies home over X, which is mid-shuffle
    StepSeconds(ShuffleSeconds());
    ASSERT_FALSE(b->isCollected());
    ExpectXCoveredForGood();
}

TEST_F(QuickPlay, ACollectUndoneInTheSameFrameLeavesTheStoneHomeAndPickable) {
    // The U key presses the Undo button, which opens at level 2.
    Game::DataLevel::index(1);
    Build(RowLayout(6));
    Stone* stone = FreeStones().front();
    const Vector3 home = PositionOf(stone);
    Down(0, ScreenOf(stone));
    // The release collects in the frame's input; the U key undoes it in the same frame.
    Input::InjectPointerUp(0, ScreenOf(stone));
    Input::InjectKeyDown(KeyCode::U);
    Step();
    Input::InjectKeyUp(KeyCode::U);
    StepSeconds(1);
    EXPECT_FALSE(stone->isCollected());
    EXPECT_TRUE(QueueIds().empty());
    EXPECT_NEAR(Vector3::Distance(PositionOf(stone), home), 0, 1e-4f) << "the stone was left in the tray";
    EXPECT_NEAR(ScaleOf(stone), 1, 1e-4f);
    EXPECT_TRUE(Pickable(stone));
    Tap(stone);
    EXPECT_TRUE(stone->isCollected());
}

TEST_F(QuickPlay, AShuffleDuringTheUndimmingFadeEndsWithTheFreeStoneWhite) {
    BuildHalfCovered();
    ASSERT_TRUE(Looks(x, FactoryConfig::stoneBlockedColor()));
    Tap(b);  // X starts fading to white
    Step(4);
    ASSERT_FALSE(Looks(x, Color::white()));
    Booster(BoosterType::Shuffle);
    StepSeconds(ShuffleSeconds() + FactoryConfig::stoneAnimationDimDuration());
    EXPECT_TRUE(Looks(x, Color::white()));
    EXPECT_TRUE(Pickable(x));
    EXPECT_TRUE(Looks(y, Color::white()));
}

TEST_F(QuickPlay, TheSecondFingerCollectsAndTheFirstFingersReleaseLeavesTheFlightAlone) {
    Build(RowLayout(6));
    Stone* stone = FreeStones().front();
    const Vector2 at = ScreenOf(stone);
    Down(0, at);
    Down(1, at);
    Up(1, at);
    ASSERT_TRUE(stone->isCollected());
    Up(0, at);
    StepSeconds(1);
    EXPECT_NEAR(Vector3::Distance(PositionOf(stone), queue()->containers()[0]->position()), 0, 1e-4f)
        << "the stone stopped in mid-air";
    EXPECT_NEAR(ScaleOf(stone), queue()->stoneScale(), 1e-4f);
    EXPECT_EQ(QueueIds(), std::vector<int>{stone->id()});
}

TEST_F(QuickPlay, AShuffleAskedForDuringAShuffleIsRefused) {
    Build(RowLayout(21));
    Tap(FreeStones().front());
    StepSeconds(0.5);
    std::map<Stone*, Place> before = BoardPlaces();
    Booster(BoosterType::Shuffle);
    StepSeconds(0.2);
    enables.clear();
    Booster(BoosterType::Shuffle);
    EXPECT_TRUE(enables.empty()) << "the refused shuffle posts nothing";
    EXPECT_TRUE(Logged("still running"));
    StepSeconds(ShuffleSeconds());
    ExpectEveryStoneHome(before);
    EXPECT_EQ(FreeStones().size(), before.size());
    Stone* pick = FreeStones().front();
    Tap(pick);
    EXPECT_TRUE(pick->isCollected());
    // Once the flights have ended a shuffle works again.
    Booster(BoosterType::Shuffle);
    StepSeconds(ShuffleSeconds());
    ExpectEveryStoneHome(BoardPlaces());
}

TEST_F(QuickPlay, APressedStoneDoesNotJumpWhenAShuffleStarts) {
    Build(RowLayout(6));
    Stone* stone = FreeStones().front();
    Down(0, ScreenOf(stone));
    Step(3);
    const float pressed = ScaleOf(stone);
    ASSERT_GT(pressed, 1.0f);
    ASSERT_LT(pressed, FactoryConfig::stoneAnimationFocusScale() - 0.02f);
    Booster(BoosterType::Shuffle);
    // The press feedback stops where it stands while the stone flies, and shrinks back on the
    // release.
    for (int i = 0; i < 30; ++i) {
        EXPECT_NEAR(ScaleOf(stone), pressed, 1e-4f) << "frame " << i;
        Step();
    }
    StepSeconds(ShuffleSeconds());
    Up(0, {1, 1});
    StepSeconds(0.5);
    EXPECT_NEAR(ScaleOf(stone), 1, 1e-4f);
    EXPECT_FALSE(stone->isCollected());
}

// Match must take exactly what completes the triple, also when the board holds two triples of
// the kind: 51 stones deal seventeen triples over at most sixteen kinds, so one comes twice.
struct MatchWithTwoTriplesCase {
    const char* name;
    int waiting;
};

void PrintTo(const MatchWithTwoTriplesCase& c, std::ostream* os) {
    *os << c.name;
}

class MatchWithTwoTriplesOfAKind : public QuickPlay,
                                   public ::testing::WithParamInterface<MatchWithTwoTriplesCase> {};

TEST_P(MatchWithTwoTriplesOfAKind, TakesOnlyWhatCompletesTheTriple) {
    Build(RowLayout(51));
    std::map<int, std::vector<Stone*>> byId;
    for (const Ptr<Stone>& s : level()->stones()) byId[s->id()].push_back(s.get());
    auto twice = std::find_if(byId.begin(), byId.end(), [](const auto& kv) { return kv.second.size() >= 6; });
    ASSERT_NE(twice, byId.end());
    const std::vector<Stone*>& kind = twice->second;
    for (int i = 0; i < GetParam().waiting; ++i) Tap(kind[static_cast<size_t>(i)]);
    StepSeconds(0.5);

    Booster(BoosterType::Match);
    StepSeconds(1.5);
    int onBoard = 0, scored = 0;
    for (Stone* s : kind) {
        onBoard += s->isCollected() ? 0 : 1;
        scored += s->isScored() ? 1 : 0;
    }
    EXPECT_EQ(onBoard, static_cast<int>(kind.size()) - 3);
    EXPECT_EQ(scored, 3);
    EXPECT_TRUE(QueueIds().empty()) << "a stone of kind " << twice->first << " was taken too many";
}

INSTANTIATE_TEST_SUITE_P(Game, MatchWithTwoTriplesOfAKind,
                         ::testing::Values(MatchWithTwoTriplesCase{"OneWaiting", 1},
                                           MatchWithTwoTriplesCase{"TwoWaiting", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
