#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayFixture.h"
#include "content/Level/LevelScreen.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Command/CommandManager.h"

namespace {

using namespace PlayTest;
using Game::CommandManager;

class QueueTray : public PlayFixture {
public:
    // Taps a free stone of the id and returns it.
    Stone* Collect(int id) {
        std::vector<Stone*> free = FreeOfId(id);
        EXPECT_FALSE(free.empty()) << "no free stone of id " << id;
        if (free.empty()) return nullptr;
        Tap(free.front());
        EXPECT_TRUE(free.front()->isCollected());
        return free.front();
    }
    Vector3 Slot(int i) const { return queue()->containers()[static_cast<size_t>(i)]->position(); }
    static void ExpectAt(const Stone* stone, Vector3 at) {
        Vector3 p = stone->transform()->position();
        EXPECT_NEAR(p.x, at.x, 1e-3f);
        EXPECT_NEAR(p.y, at.y, 1e-3f);
    }
    std::vector<Stone*> QueueStones() const {
        std::vector<Stone*> out;
        for (const Ptr<Stone>& s : queue()->stones()) out.push_back(s.get());
        return out;
    }
};

TEST_F(QueueTray, ACollectedStoneStandsBesideItsKind) {
    Build(RowLayout(21));
    std::vector<int> ids = BoardIds();
    Stone* a1 = Collect(ids[0]);
    Stone* b = Collect(ids[1]);
    StepSeconds(0.4);
    ExpectAt(b, Slot(1));

    Stone* a2 = Collect(ids[0]);
    EXPECT_EQ(QueueStones(), (std::vector<Stone*>{a1, a2, b}));
    StepSeconds(0.4);
    ExpectAt(a1, Slot(0));
    ExpectAt(a2, Slot(1));
    ExpectAt(b, Slot(2));
    // A stone in the tray is as wide as a slot: stoneQueueScale units of the tray.
    Vector3 corners[4];
    queue()->containers()[0]->gameObject()->rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(queue()->stoneScale(), corners[2].x - corners[0].x, 1e-3f);
    EXPECT_NEAR(b->transform()->localScale().x, queue()->stoneScale(), 1e-4f);
}

TEST_F(QueueTray, ATripleVanishesOneAfterAnotherAndTheTrayClosesUp) {
    Build(RowLayout(21));
    std::vector<int> ids = BoardIds();
    Stone* b = Collect(ids[1]);
    Stone* a1 = Collect(ids[0]);
    Stone* a2 = Collect(ids[0]);
    StepSeconds(0.5);
    Stone* a3 = Collect(ids[0]);
    ASSERT_EQ(QueueStones(), (std::vector<Stone*>{b, a1, a2, a3}));
    for (Stone* a : {a1, a2, a3}) EXPECT_TRUE(a->isScored());
    EXPECT_FALSE(b->isScored());
    EXPECT_TRUE(CommandManager::stack().size() == 1u);

    // Frame by frame from the collect: when each stone starts to shrink, when it is gone, and when
    // the tray drops them.
    const float scale = queue()->stoneScale();
    Stone* triple[3] = {a1, a2, a3};
    float shrinkAt[3] = {-1, -1, -1}, goneAt[3] = {-1, -1, -1}, droppedAt = -1;
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        float t = static_cast<float>(frame) / 60;
        for (int i = 0; i < 3; ++i) {
            Stone* s = triple[i];
            // The third stone is still flying in until the move ends.
            if (i == 2 && t < 0.31f) continue;
            if (shrinkAt[i] < 0 && std::fabs(s->transform()->localScale().x - scale) > 1e-3f) shrinkAt[i] = t;
            if (goneAt[i] < 0 && !s->gameObject()->activeSelf()) goneAt[i] = t;
        }
        if (droppedAt < 0 && queue()->stones().size() == 1) droppedAt = t;
    }
    const float frame = 1.0f / 60, slack = 2 * frame;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(shrinkAt[i], 0.3f + 0.1f * static_cast<float>(i), slack) << "stone " << i;
        EXPECT_NEAR(goneAt[i], 0.6f + 0.1f * static_cast<float>(i), slack) << "stone " << i;
    }
    EXPECT_NEAR(droppedAt, 0.85f, slack);
    EXPECT_EQ(QueueStones(), (std::vector<Stone*>{b}));
    ExpectAt(b, Slot(0));
    EXPECT_TRUE(results.empty());
}

TEST_F(QueueTray, AStoneOfAKindThatIsVanishingDoesNotJoinIt) {
    // Nine kinds: six stones of each.
    Game::DataLevel::Get(Game::DataLevel::index()).variant(9);
    Build(RowLayout(54));
    std::vector<int> ids = BoardIds();
    int a = ids[0], b = ids[1];
    ASSERT_EQ(FreeOfId(a).size(), 6u);
    Collect(a);
    Collect(a);
    Stone* other = Collect(b);
    Collect(a);
    StepSeconds(0.2);
    Stone* late = Collect(a);
    EXPECT_FALSE(late->isScored());
    // It goes after everything, not beside the shrinking triple.
    ASSERT_EQ(QueueIds(/*includeScored=*/true), (std::vector<int>{a, a, a, b, a}));
    EXPECT_EQ(QueueIds(), (std::vector<int>{b, a}));
    // It takes the first free slot after the waiting stone, over a shrinking one, and is the latest
    // collect to undo.
    StepSeconds(0.35);
    ExpectAt(other, Slot(0));
    ExpectAt(late, Slot(1));
    ASSERT_EQ(CommandManager::stack().size(), 2u);
    StepSeconds(0.6);
    EXPECT_EQ(QueueStones(), (std::vector<Stone*>{other, late}));
    ExpectAt(late, Slot(1));
    EXPECT_FALSE(late->isScored());
}

TEST_F(QueueTray, SevenKindsWaitingLoseTheLevelOnce) {
    Build(RowLayout(21));
    std::vector<int> ids = BoardIds();
    ASSERT_EQ(ids.size(), 7u);
    for (int i = 0; i < 6; ++i) Collect(ids[static_cast<size_t>(i)]);
    EXPECT_TRUE(results.empty());
    Collect(ids[6]);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // The seventh stone shares the last slot.
    StepSeconds(0.4);
    ExpectAt(queue()->stones()[6].get(), Slot(Game::LevelScreen::kSlotCount - 1));
}

TEST_F(QueueTray, ASeventhStoneThatCompletesATripleDoesNotLose) {
    Build(RowLayout(21));
    std::vector<int> ids = BoardIds();
    for (int id : {ids[0], ids[0], ids[1], ids[2], ids[3], ids[4]}) Collect(id);
    ASSERT_EQ(QueueIds().size(), 6u);
    Collect(ids[0]);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(QueueIds(), (std::vector<int>{ids[1], ids[2], ids[3], ids[4]}));
    StepSeconds(1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(queue()->stones().size(), 4u);
}

TEST_F(QueueTray, UndoSendsTheLatestStoneBackAndTheRestSlideLeft) {
    Build(RowLayout(21));
    std::vector<int> ids = BoardIds();
    Stone* a1 = Collect(ids[0]);
    Stone* b = Collect(ids[1]);
    std::vector<Stone*> spare = FreeOfId(ids[0]);
    Vector3 home = spare.front()->transform()->position();
    Stone* a2 = Collect(ids[0]);
    StepSeconds(0.4);
    ExpectAt(b, Slot(2));

    Booster(Game::BoosterType::Undo);
    EXPECT_EQ(QueueStones(), (std::vector<Stone*>{a1, b}));
    EXPECT_FALSE(a2->isCollected());
    StepSeconds(0.4);
    ExpectAt(a2, home);
    EXPECT_NEAR(a2->transform()->localScale().x, 1, 1e-4f);
    ExpectAt(b, Slot(1));
    // Back on the board it can be picked again.
    Tap(a2);
    EXPECT_TRUE(a2->isCollected());
}

}  // namespace

namespace {

// The tray is laid out by the UI, so a resize moves its slots: stones standing in them move along
// at once, and a stone still flying lands on its slot's new place.
TEST_F(QueueTray, StonesInTheTrayKeepTheirSlotsWhenTheScreenIsResized) {
    Build(RowLayout(21));
    std::vector<int> ids = BoardIds();
    Stone* landed = Collect(ids[0]);
    StepSeconds(0.4);
    Vector3 before = Slot(0);
    Stone* flying = Collect(ids[1]);
    Step(3);

    Screen::size({360, 780});  // taller: the board and the tray move apart
    Step(2);
    ASSERT_GT(std::abs(Slot(0).y - before.y) + std::abs(Slot(0).x - before.x), 0.05f) << "the tray did not move";
    ExpectAt(landed, Slot(0));
    EXPECT_NEAR(landed->transform()->localScale().x, queue()->stoneScale(), 1e-4f);
    StepSeconds(0.4);
    ExpectAt(flying, Slot(1));
    EXPECT_NEAR(flying->transform()->localScale().x, queue()->stoneScale(), 1e-4f);
    Screen::Reset();
}

}  // namespace
