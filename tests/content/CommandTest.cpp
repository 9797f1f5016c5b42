/*
 * Follows the undo stack through collects, scores, undos and a level start, together with the Undo
 * enable events they post. The fixture builds one board, and tests collect from it by id. The flag
 * in a post says whether the stack still holds a command afterwards. Most tests clear enables just
 * before the action they check, so the list holds the posts of that action alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Command/CommandStoneCollect.h"
#include "game/Logic/Command/CommandStoneScore.h"

namespace {

using namespace PlayTest;
using Game::BoosterType;
using Game::CommandManager;
using Game::CommandStoneCollect;
using Game::CommandStoneScore;
using Enable = std::pair<BoosterType, bool>;

class Commands : public PlayFixture {
public:
    Commands() {
        // Seven triples over at least seven kinds give seven different ids, so a test can complete
        // one triple and keep others single.
        Build(RowLayout(21));
        ids = BoardIds();
    }

    Stone* Collect(int id) {
        std::vector<Stone*> free = FreeOfId(id);
        EXPECT_FALSE(free.empty());
        if (free.empty()) return nullptr;
        Tap(free.front());
        return free.front();
    }
    // The stack as the stones its commands move (null for a score).
    std::vector<Stone*> StackStones() const {
        std::vector<Stone*> out;
        for (const auto& c : CommandManager::stack()) {
            auto* collect = dynamic_cast<CommandStoneCollect*>(c.get());
            out.push_back(collect ? collect->stone() : nullptr);
        }
        return out;
    }
    std::vector<int> ids;
};

TEST_F(Commands, UndoOnAnEmptyStackDoesNothing) {
    Booster(BoosterType::Undo);
    Step();
    EXPECT_TRUE(enables.empty());
    EXPECT_TRUE(CommandManager::stack().empty());
    for (const Ptr<Stone>& s : level()->stones()) EXPECT_FALSE(s->isCollected());
}

TEST_F(Commands, UndoTakesBackTheLatestCollectFirst) {
    Stone* a = Collect(ids[0]);
    Stone* b = Collect(ids[1]);
    // A collect posts even when Undo is already enabled.
    EXPECT_EQ(enables, (std::vector<Enable>{{BoosterType::Undo, true}, {BoosterType::Undo, true}}));
    EXPECT_EQ(StackStones(), (std::vector<Stone*>{a, b}));

    enables.clear();
    Booster(BoosterType::Undo);
    EXPECT_FALSE(b->isCollected());
    EXPECT_TRUE(a->isCollected());
    // One command is left, so Undo stays enabled and nothing is posted; the post with false comes
    // when the last command goes.
    EXPECT_TRUE(enables.empty());
    EXPECT_EQ(StackStones(), (std::vector<Stone*>{a}));

    Booster(BoosterType::Undo);
    EXPECT_FALSE(a->isCollected());
    EXPECT_EQ(enables, (std::vector<Enable>{{BoosterType::Undo, false}}));
    EXPECT_TRUE(CommandManager::stack().empty());
    EXPECT_TRUE(queue()->stones().empty());
}

TEST_F(Commands, AScoredTripleLeavesTheStackWithItsCollects) {
    // This collect lies below the triple in the stack and must survive when the triple's commands
    // are removed from above it.
    Stone* b = Collect(ids[1]);
    Collect(ids[0]);
    Collect(ids[0]);
    enables.clear();
    // The third stone completes the triple and scores it inside its own collect, which is why one
    // tap gives two posts.
    Collect(ids[0]);
    // The nested score posts first, then the outer collect.
    EXPECT_EQ(enables, (std::vector<Enable>{{BoosterType::Undo, true}, {BoosterType::Undo, true}}));
    // The score and its three collects are gone, so the next undo reaches the older single stone.
    EXPECT_EQ(StackStones(), (std::vector<Stone*>{b}));

    enables.clear();
    Booster(BoosterType::Undo);
    EXPECT_FALSE(b->isCollected());
    EXPECT_EQ(enables, (std::vector<Enable>{{BoosterType::Undo, false}}));
}

TEST_F(Commands, ATripleOnAnEmptyStackEndsItEmpty) {
    Collect(ids[2]);
    Collect(ids[2]);
    enables.clear();
    Collect(ids[2]);
    // Nothing lay below the triple, so the stack is already empty at both posts and both carry
    // false.
    EXPECT_EQ(enables, (std::vector<Enable>{{BoosterType::Undo, false}, {BoosterType::Undo, false}}));
    EXPECT_TRUE(CommandManager::stack().empty());
    // Nothing to take back: the scored stones stay scored.
    Booster(BoosterType::Undo);
    for (const Ptr<Stone>& s : queue()->stones()) EXPECT_TRUE(s->isScored());
}

TEST_F(Commands, ALevelStartEmptiesTheStackWithoutAPost) {
    Collect(ids[0]);
    Collect(ids[1]);
    enables.clear();
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    EXPECT_TRUE(CommandManager::stack().empty());
    // Two commands were dropped, yet no post with false follows, unlike an undo that empties the
    // stack.
    EXPECT_TRUE(enables.empty());
}

TEST_F(Commands, AScoreTakenBackReturnsItsStonesToTheQueue) {
    // Play never undoes a score (it leaves the stack at once); the command still can.
    Collect(ids[3]);
    Collect(ids[3]);
    Stone* last = Collect(ids[3]);
    // Copied now because the queue drops its scored stones once they have shrunk; the level still
    // holds them, so the pointers stay valid.
    std::vector<Stone*> triple;
    for (const Ptr<Stone>& s : queue()->stones()) triple.push_back(s.get());
    StepSeconds(1);
    ASSERT_TRUE(queue()->stones().empty());
    ASSERT_FALSE(last->gameObject()->activeSelf());

    // Built by hand and undone without being executed, since the real score has already left the
    // stack.
    CommandStoneScore score(0, triple);
    score.Undo();
    EXPECT_EQ(queue()->stones().size(), 3u);
    for (Stone* s : triple) EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_EQ(score.ID(), ids[3]);
}

}  // namespace
