/*
 * Checks that a level left half-played comes back after a restart, and that it does not when it
 * has ended or its record is damaged. The fixture turns the board and tray into comparable values,
 * plays sound moves and finds the way back into the level. A typical test starts a level, makes
 * moves, takes a snapshot, calls Restart() and then Play(), and compares. Scene objects are looked
 * up again after a restart, so only values such as ids, places and counts are carried across it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "PlayFixture.h"
#include "game/Data/DataBoard.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Home/EventHomeStart.h"
#include "engine/ui/RectTransform.h"
#include "game/Logic/Command/CommandManager.h"
#include "engine/ui/Text.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/LevelStonesText.h"

namespace {

using namespace PlayTest;
using Game::BoosterType;
using Game::DataBoard;

// A stone as the player sees it: its place, its id and where it stands.
using StoneState = std::tuple<float, float, int, int, int>;

class Resume : public PlayFixture {
public:
    // The stones are listed in the level's own order, so equality also demands that a resumed
    // level lists them in that order. The last element is 0 for a covered stone, 1 for one in the
    // tray, 2 for a scored one and 3 for a free one; scored is tested first, so it wins if a stone
    // is also marked collected. The id is settledId(), which lets a snapshot be taken while a
    // shuffle is still running.
    std::vector<StoneState> Board() const {
        std::vector<StoneState> out;
        for (const Ptr<Stone>& s : level()->stones()) {
            Stone::Place p = s->place();
            int where = s->isScored() ? 2 : s->isCollected() ? 1 : IsFree(s.get()) ? 3 : 0;
            out.emplace_back(p.x, p.y, p.layer, s->settledId(), where);
        }
        return out;
    }
    // The places of the stones in the tray, in its order.
    std::vector<std::tuple<float, float, int>> Tray() const {
        std::vector<std::tuple<float, float, int>> out;
        for (const Ptr<Stone>& s : queue()->stones())
            if (s && !s->isScored()) out.emplace_back(s->place().x, s->place().y, s->place().layer);
        return out;
    }
    // Takes a free stone: one completing a kind in the tray first, else one of a new kind while
    // the tray has room for it, so the level goes on.
    bool TakeOne() {
        // Each free stone scores ten for every stone of its kind in the tray, plus the number of
        // free stones of that kind, itself included. With 4, 4 in the tray, a lone free 4 scores
        // 21 and three free 7s score 3 each, so the 4 is taken and completes its triple. Ties go
        // to the first stone found.
        std::vector<int> waiting = QueueIds();
        std::vector<Stone*> free = FreeStones();
        if (free.empty()) return false;
        Stone* pick = nullptr;
        long best = 0;
        for (Stone* s : free) {
            long score = 10 * std::count(waiting.begin(), waiting.end(), s->id()) +
                         std::count_if(free.begin(), free.end(), [&](Stone* o) { return o->id() == s->id(); });
            if (score > best) best = score, pick = s;
        }
        // A best below 10 means that no free stone matches the tray. Opening yet another kind with
        // four or more waiting would drift towards a full tray, so the move is refused.
        if (best < 10 && waiting.size() >= 4) return false;
        const int collectedBefore = Collected();
        Tap(pick);
        StepSeconds(0.05);
        // A tap that collected nothing counts as no move, which stops TakeUpTo and fails Take.
        return Collected() == collectedBefore + 1;
    }
    int Collected() const {
        int n = 0;
        for (const Ptr<Stone>& s : level()->stones()) n += s->isCollected() ? 1 : 0;
        return n;
    }
    // As many sound moves as there are, up to `moves`.
    int TakeUpTo(int moves) {
        int taken = 0;
        while (taken < moves && TakeOne()) ++taken;
        return taken;
    }
    // The strict form of TakeUpTo, for boards where the moves are known to exist. After a booster
    // the number of sound moves depends on the new board, so the tests use TakeUpTo there. A
    // failure returns from this helper only, not from the test.
    void Take(int moves) {
        for (int i = 0; i < moves; ++i) ASSERT_TRUE(TakeOne()) << "no sound move at " << i << " tray " << ::testing::PrintToString(QueueIds())
                                 << " free " << FreeStones().size();
    }
    // A mid-sized board (level_007's layout) with room for every kind of move.
    static constexpr int kLevel = 15;

    // The index is saved as well as set, because Play() reads it after the restart to choose its
    // way back in.
    void StartLevel(int index) {
        Game::DataLevel::index(index);
        Game::DataLevel::Save();
        QorFramework::StaticBus<Game::EventLevelStart>::Post();
        Step(2);
    }
    bool SavedFileExists() const {
        return std::filesystem::exists(std::filesystem::path(dataDir()) / "QorFramework" / "Game.DataBoard");
    }
    // Back into the level after a restart, by Play for a player past level 1.
    void Play() {
        // At index 0 the game enters the level by itself and there is no button to press.
        // Otherwise the home screen gets half a second before its button is measured, and a second
        // after the tap for the level to appear.
        if (Game::DataLevel::index() > 0) {
            auto* home = FindObjectOfType<Game::Home>(true);
            ASSERT_NE(home, nullptr);
            Transform* play = home->transform()->Find("Play");
            ASSERT_NE(play, nullptr);
            StepSeconds(0.5);
            Vector3 corners[4];
            static_cast<RectTransform*>(play)->GetWorldCorners(corners);
            Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            Down(0, at);
            Up(0, at);
            StepSeconds(1);
            ASSERT_FALSE(level()->stones().empty()) << "Play did not start the level";
        }
        Step(2);
        CloseTutorial();
    }
};

TEST_F(Resume, TheBoardComesBackAsItWasAfterEveryKindOfMove) {
    StartLevel(kLevel);
    Take(3);
    Booster(BoosterType::Match);
    StepSeconds(0.6);
    TakeUpTo(2);
    Booster(BoosterType::Shuffle);
    StepSeconds(1.5);
    TakeUpTo(2);
    // Makes sure there is a collected stone for the undo to act on.
    ASSERT_FALSE(QueueIds().empty());
    Game::CommandManager::Undo();
    StepSeconds(0.6);
    StepSeconds(1);
    std::vector<StoneState> before = Board();
    auto trayBefore = Tray();
    const size_t undoBefore = Game::CommandManager::stack().size();
    // Without this, two empty histories would compare equal and prove nothing.
    ASSERT_GT(undoBefore, 0u);

    Restart();
    Play();
    ASSERT_TRUE(level()->resumed());
    EXPECT_EQ(Board(), before) << "every stone in its place, with its id, free where it was free";
    EXPECT_EQ(Tray(), trayBefore);
    EXPECT_EQ(Game::CommandManager::stack().size(), undoBefore);
    ASSERT_FALSE(enables.empty());
    // Searches from the end, since only the latest event for Undo tells what the button shows now.
    auto lastUndo = std::find_if(enables.rbegin(), enables.rend(),
                                 [](const auto& e) { return e.first == BoosterType::Undo; });
    ASSERT_NE(lastUndo, enables.rend());
    EXPECT_TRUE(lastUndo->second) << "Undo is offered on the resumed board";
    // The tray's stones stand on its slots, not on the board.
    for (size_t i = 0; i < queue()->stones().size() && i < queue()->containers().size(); ++i)
        EXPECT_TRUE(Game::StoneExtensions::SamePosition(queue()->stones()[i]->transform()->position(),
                                                        queue()->containers()[i]->position()));
}

TEST_F(Resume, UndoAfterAResumeTakesBackTheCollectsOfTheLastRun) {
    StartLevel(kLevel);
    Take(2);
    std::vector<StoneState> afterOne;
    {
        // The board as it stood after the first of the two collects.
        Game::CommandManager::Undo();
        StepSeconds(0.6);
        afterOne = Board();
        ASSERT_TRUE(TakeOne());
        StepSeconds(0.6);
    }
    ASSERT_EQ(QueueIds().size(), 2u) << ::testing::PrintToString(QueueIds());

    Restart();
    Play();
    // Reported before the resumed() assertion, so that the logged reason appears even when the
    // test stops there.
    for (const std::string& line : logged)
        if (line.find("not played again") != std::string::npos) ADD_FAILURE() << line;
    ASSERT_TRUE(level()->resumed());
    Game::CommandManager::Undo();
    StepSeconds(0.6);
    EXPECT_EQ(Board(), afterOne) << "the stone is back on the board, free again";
    EXPECT_EQ(QueueIds().size(), 1u);
    // The undone stone can be taken again, and its collect goes to the tray once more.
    ASSERT_TRUE(TakeOne());
    StepSeconds(0.6);
    EXPECT_EQ(QueueIds().size(), 2u);

    // The undo was a move: a second restart has it.
    std::vector<StoneState> now = Board();
    Restart();
    Play();
    EXPECT_EQ(Board(), now);
}

TEST_F(Resume, AShuffleCutShortComesBackWithTheIdsItSettlesOn) {
    StartLevel(kLevel);
    Take(3);
    Booster(BoosterType::Shuffle);
    // Three frames in, against the 1.5 seconds other tests allow, the shuffle is still under way;
    // the snapshot already holds the final ids through settledId().
    Step(3);
    std::vector<StoneState> settled = Board();
    Restart();
    Play();
    EXPECT_EQ(Board(), settled);
}

TEST_F(Resume, ABoosterSpentOnTheBoardDoesNotComeBack) {
    StartLevel(kLevel);
    const int stock = Game::DataBooster::match().value();
    Take(1);
    // Paid from the stock, as the booster button does.
    Game::DataBooster::match().value(stock - 1);
    Game::DataBooster::Save();
    Booster(BoosterType::Match);
    StepSeconds(0.6);
    std::vector<StoneState> before = Board();
    Restart();
    Play();
    EXPECT_EQ(Board(), before);
    // The restart must neither refund the booster nor charge for it again.
    EXPECT_EQ(Game::DataBooster::match().value(), stock - 1);
}

// The saved board is dropped when the level ends, by a win, a loss or the way home.
struct EndCase {
    const char* name;
    enum { Win, Lose, Home } how;
};

class ResumeEnds : public Resume, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ResumeEnds, TheNextStartDealsAnew) {
    StartLevel(kLevel);
    Take(2);
    // Gives the later checks their meaning: the file was there and the ending removed it.
    ASSERT_TRUE(SavedFileExists());
    switch (GetParam().how) {
        case EndCase::Win:
        case EndCase::Lose:
            QorFramework::StaticBus<Game::EventLevelResult>::Post(
                Game::EventLevelResult(GetParam().how == EndCase::Win));
            break;
        case EndCase::Home:
            QorFramework::StaticBus<Game::EventHomeStart>::Post();
            break;
    }
    Step(2);
    EXPECT_FALSE(SavedFileExists());
    // The backup has to go too, or a copy of the ended board would remain on disk.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataDir()) / "QorFramework" / "Game.DataBoard.bak"));
    Restart();
    Play();
    EXPECT_FALSE(level()->resumed());
    EXPECT_EQ(QueueIds().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ends, ResumeEnds,
                         ::testing::Values(EndCase{"Win", EndCase::Win}, EndCase{"Lose", EndCase::Lose},
                                           EndCase{"Home", EndCase::Home}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Resume, ANewPlayersFirstLevelComesBackWithoutItsDemonstration) {
    Take(2);
    std::vector<StoneState> before = Board();
    Restart();
    // A new player goes straight into level 1.
    Step(2);
    ASSERT_TRUE(level()->resumed());
    EXPECT_EQ(Board(), before);
    for (const Ptr<QorFramework::Popup>& popup : QorFramework::PopupManager::mainStack())
        EXPECT_FALSE(popup && popup->GetComponent<Game::Tutorial>());
}

TEST_F(Resume, AStartAtHomeKeepsTheBoardForPlay) {
    StartLevel(kLevel);
    Take(2);
    std::vector<StoneState> before = Board();
    Restart();
    // Checked before Play(). Reaching home at start-up must keep the file, while going home from a
    // running level, as in ResumeEnds, deletes it.
    EXPECT_TRUE(SavedFileExists()) << "the home screen at start-up leaves nothing";
    Play();
    EXPECT_EQ(Board(), before);
}

// A saved board that does not fit the level is dealt anew, with a line in the log.
struct BrokenCase {
    const char* name;
    // A plain function pointer is enough, since the edits are lambdas without captures.
    void (*edit)(DataBoard&);
    const char* logged;
};

class ResumeBroken : public Resume, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ResumeBroken, IsDealtAnew) {
    StartLevel(kLevel);
    Take(2);
    // The first restart brings the saved record into memory, where it is edited and written back;
    // the second loads the damaged version. Play() is left out between them so that the good
    // record is not resumed first.
    Restart();
    DataBoard* board = DataBoard::instance();
    ASSERT_TRUE(DataBoard::HasBoard());
    GetParam().edit(*board);
    QorFramework::QorDataHelper::SaveToDevice(*board);
    Restart();
    Play();
    EXPECT_FALSE(level()->resumed());
    EXPECT_TRUE(Logged(GetParam().logged));
    EXPECT_EQ(QueueIds().size(), 0u);
    // A refused record is also dropped, so it is not tried again at the next start.
    EXPECT_FALSE(DataBoard::HasBoard());
}

// Each edit breaks one rule and names the log text that rule gives. Levels are stored from 0 but
// logged from 1, so level 3 reads as "level 4". Raising one stone's id spoils two kinds at once:
// counts of 3 and 3 become 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Records, ResumeBroken,
    ::testing::Values(
        BrokenCase{"OtherLevel", [](DataBoard& b) { b.level = 3; }, "it is of level 4"},
        BrokenCase{"StoneOutsideTheLayout", [](DataBoard& b) { b.stones[0].x = 99; }, "is not in the layout"},
        BrokenCase{"MissingStone", [](DataBoard& b) { b.stones.pop_back(); }, "stones where the layout has"},
        BrokenCase{"KindNotInTriples", [](DataBoard& b) { b.stones[0].id = b.stones[0].id + 1; },
                   "is not dealt in triples"},
        BrokenCase{"TrayNamesABoardStone",
                   [](DataBoard& b) {
                       // Points the first tray slot at a stone still on the board. Take(2) has put
                       // stones in the tray, so that slot exists.
                       for (size_t i = 0; i < b.stones.size(); ++i)
                           if (b.stones[i].place == Game::BoardStonePlace::Board) {
                               b.tray[0] = static_cast<int>(i);
                               break;
                           }
                   },
                   "names a stone that is not in the tray"},
        BrokenCase{"UndoOutOfRange", [](DataBoard& b) { b.undo.push_back(100000); },
                   "the undo history names"}),
    [](const auto& info) { return std::string(info.param.name); });

// The level screen's count of the stones on the board follows every kind of move.
TEST_F(Resume, StonesLeftFollowsCollectUndoMatchAndShuffle) {
    StartLevel(kLevel);
    StepSeconds(0.5);
    auto* label = FindObjectOfType<Game::LevelStonesText>(true);
    ASSERT_NE(label, nullptr);
    // Counts from the stones themselves, as a check on the label that does not depend on it.
    auto onBoard = [&] {
        int n = 0;
        for (const Ptr<Stone>& s : level()->stones()) n += s->isCollected() ? 0 : 1;
        return n;
    };
    auto shown = [&] { return label->GetComponent<Engine::Text>()->text(); };
    const int all = level()->stoneCount();
    EXPECT_EQ(shown(), std::to_string(all) + " stones left");
    Take(2);
    EXPECT_EQ(label->stonesLeft(), all - 2);
    EXPECT_EQ(shown(), std::to_string(all - 2) + " stones left");
    Game::CommandManager::Undo();
    StepSeconds(0.6);
    // With 36 stones the label goes from 36 to 34 after two collects and to 35 after the undo.
    EXPECT_EQ(label->stonesLeft(), all - 1);
    Booster(BoosterType::Match);
    StepSeconds(0.6);
    // How many stones a match removes depends on the board, so the label is held against a recount
    // and must merely have dropped.
    EXPECT_EQ(label->stonesLeft(), onBoard());
    EXPECT_LT(label->stonesLeft(), all - 1);
    const int beforeShuffle = label->stonesLeft();
    Booster(BoosterType::Shuffle);
    StepSeconds(1.5);
    // A shuffle moves kinds around but takes no stone off the board.
    EXPECT_EQ(label->stonesLeft(), beforeShuffle);
    // And a resumed board shows its own count.
    Restart();
    Play();
    // Fetched anew, because the earlier pointer belongs to the scene before the restart.
    label = FindObjectOfType<Game::LevelStonesText>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->stonesLeft(), beforeShuffle);
}

}  // namespace
