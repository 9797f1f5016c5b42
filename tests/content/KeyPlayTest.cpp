/*
 * Plays the board by keys, running each test once with the keyboard's set and once with the
 * controller's. A PlayBot names the stone to take, WalkTo steers the focus there by comparing
 * positions, and the pick key collects it. The tutorial is open at the start, so a test either
 * closes it by key or calls CloseTutorial before using the board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "engine/ui/Button.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/LevelGUIKeys.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Logic/Tutorial/Tutorial.h"

namespace {

using namespace PlayTest;
using Game::DataLevel;
using QorFramework::Popup;
using QorFramework::PopupManager;

// The keys a player plays with: the keyboard's, or a controller's (its buttons and stick reach
// the game as these pad keys).
struct KeySet {
    std::string name;
    // Both key sets below are filled by position, so a change of order here must be repeated in
    // each of them.
    KeyCode up, down, left, right, pick, back, undo, match, shuffle;
};
// GoogleTest finds this by its name and prints the parameter with it in failure messages, in place
// of a dump of its bytes.
void PrintTo(const KeySet& keys, std::ostream* out) { *out << keys.name; }

const KeySet kKeyboard{"keyboard", KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right, KeyCode::Return,
                       KeyCode::Escape, KeyCode::U, KeyCode::M, KeyCode::S};
const KeySet kController{"controller", KeyCode::PadUp,    KeyCode::PadDown,         KeyCode::PadLeft,
                         KeyCode::PadRight, KeyCode::PadSouth, KeyCode::PadEast,    KeyCode::PadLeftShoulder,
                         KeyCode::PadNorth, KeyCode::PadRightShoulder};

// A new player's first start, tutorial and all, played with keys only.
class KeyPlay : public PlayFixture, public ::testing::WithParamInterface<KeySet> {
protected:
    KeyPlay() : PlayFixture({360, 640}, /*keepTutorial=*/true) {}

    const KeySet& keys() const { return GetParam(); }
    Game::LevelGUIKeys* focus() const { return Find<Game::LevelGUIKeys>(); }

    // Walks the focus to `target` with the direction keys, as a player would, looking at where
    // the focus stands after each key. False when it cannot get there.
    bool WalkTo(const Stone* target) {
        // Arrival is checked before each key, so the target has to be reached within 39 of them;
        // the bound ends a walk that circles.
        for (int step = 0; step < 40; ++step) {
            Stone* at = focus()->focusedStone();
            if (at == target) return true;
            // With nothing focused there is no position to steer from, so one key is spent on
            // bringing the focus up and the next round starts from there.
            if (!at) {
                Key(keys().right);
                continue;
            }
            Vector3 a = at->transform()->position(), b = target->transform()->position();
            float dx = b.x - a.x, dy = b.y - a.y;
            // The longer distance is closed first, and a tie goes sideways: dx 2, dy -1 gives
            // right, dx 0.5, dy -1 gives down, dx -1, dy 1 gives left. World y grows upwards, so a
            // positive dy means up.
            if (std::abs(dx) >= std::abs(dy))
                Key(dx > 0 ? keys().right : keys().left);
            else
                Key(dy > 0 ? keys().up : keys().down);
        }
        return false;
    }
};

TEST_P(KeyPlay, WinsTheFirstLevelAndMovesOnWithKeysAlone) {
    StepSeconds(0.5);
    ASSERT_NE(Top(), nullptr);
    ASSERT_NE(Top()->GetComponent<Game::Tutorial>(), nullptr);
    // The tutorial's button is the first focus; the pick key presses it.
    Key(keys().down);
    ASSERT_NE(focus()->focusedButton(), nullptr);
    Key(keys().pick);
    StepSeconds(0.6);
    ASSERT_EQ(Top(), nullptr) << "the tutorial closed";
    EXPECT_EQ(focus()->focusedStone(), nullptr) << "no focus on the board before a key";

    PlayBot bot(*this, PlayBot::Aim::Win);
    // Counted before the first pick, to be compared with the number of picks once the level is
    // over.
    const int stones = static_cast<int>(level()->stones().size());
    ASSERT_GT(stones, 0);
    int picks = 0;
    // The first result ends the loop; the limit of 60 picks stops a game that never reaches one.
    while (results.empty() && picks < 60) {
        Stone* target = bot.Choose();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(WalkTo(target)) << "the focus reaches every free stone";
        Key(keys().pick);
        ++picks;
        EXPECT_TRUE(target->isCollected()) << "the pick key takes the stone as a tap does";
        StepSeconds(0.3);
    }
    // Compares the whole list, so a second result or a loss fails here as well.
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(picks, stones) << "every stone once";
    // The index has moved on before the popup's button is pressed.
    EXPECT_EQ(DataLevel::index(), 1);

    // The celebration, then the win popup's next-level button by key.
    StepSeconds(6);
    ASSERT_NE(Top(), nullptr);
    ASSERT_NE(Top()->GetComponent<Game::LevelResultWin>(), nullptr);
    Key(keys().pick);
    StepSeconds(0.6);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_FALSE(FreeStones().empty()) << "the next board is up";
}

TEST_P(KeyPlay, TheFocusShowsOnKeysAndHidesAtATap) {
    CloseTutorial();
    EXPECT_EQ(focus()->focusedStone(), nullptr);
    Key(keys().left);
    Stone* first = focus()->focusedStone();
    ASSERT_NE(first, nullptr);
    auto ring = [](Stone* s) {
        return s->transform()->Find("KeyFocus") != nullptr;
    };
    EXPECT_TRUE(ring(first)) << "drawn on the stone";
    Stone* other = nullptr;
    // Ends with the last free stone that isn't the focused one, so the tap lands away from the
    // focus.
    for (Stone* s : FreeStones())
        if (s != first) other = s;
    ASSERT_NE(other, nullptr);
    Tap(other);
    EXPECT_TRUE(other->isCollected());
    EXPECT_EQ(focus()->focusedStone(), nullptr);
    EXPECT_FALSE(ring(first)) << "the tap put it away";
    // The pick key with nothing focused shows the focus, and picks nothing yet.
    const size_t inTray = QueueIds().size();
    Key(keys().pick);
    EXPECT_NE(focus()->focusedStone(), nullptr);
    EXPECT_EQ(QueueIds().size(), inTray);
}

TEST_P(KeyPlay, BoosterAndBackKeysPressTheirButtons) {
    CloseTutorial();
    DataLevel::index(4);
    // Stones are dealt in threes, so 21 of them make seven triples.
    Build(RowLayout(21));
    StepSeconds(0.5);
    Key(keys().right);
    Key(keys().pick);
    ASSERT_EQ(QueueIds().size(), 1u);
    Key(keys().undo);
    EXPECT_TRUE(QueueIds().empty());
    EXPECT_EQ(Game::DataBooster::undo().value(), 4);
    Key(keys().match);
    // Undo left the tray empty, so these three stones come from the match key; they are counted
    // before any time passes.
    EXPECT_EQ(queue()->stones().size(), 3u);
    StepSeconds(1);
    Key(keys().shuffle);
    EXPECT_EQ(Game::DataBooster::shuffle().value(), 2);
    StepSeconds(1);
    int homeStarts = 0;
    QorFramework::StaticBus<Game::EventHomeStart>::Subscribe(this, [&](const Game::EventHomeStart&) { ++homeStarts; });
    Key(keys().back);
    StepSeconds(0.5);
    EXPECT_EQ(homeStarts, 0) << "the back key asks first";
    ASSERT_NE(Top(), nullptr);
    Key(keys().pick);
    StepSeconds(0.6);
    EXPECT_EQ(homeStarts, 1);
    // The handler writes to the local homeStarts, so the subscription must end before that
    // variable does.
    QorFramework::StaticBus<Game::EventHomeStart>::Unsubscribe(this);
}

// The set's name becomes the suffix of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, KeyPlay, ::testing::Values(kKeyboard, kController),
                         [](const auto& info) { return info.param.name; });

}  // namespace
