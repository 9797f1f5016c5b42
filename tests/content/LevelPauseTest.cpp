/*
 * Checks that the pause menu and the question before leaving stop game time and hold input back
 * from the board, and that closing them restores both. The fixture builds one known board and
 * counts home starts and level exits from the event bus. Two tables hold the ways in and out as
 * callables, so one test body serves buttons, keys and the controller. Tests wait for a popup to
 * finish opening before they answer it, because the menu ignores keys until then. The leave tests
 * also follow the saved board file, which must outlast the question but not a confirmed leave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataLevel.h"
#include "game/Data/DataSettings.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelExit.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/LevelGUIKeys.h"

namespace {

using namespace PlayTest;
using Game::DataLevel;
using QorFramework::Popup;
using QorFramework::PopupManager;

// The level's pause menu and the question before leaving, on the shipped game scene: level 5,
// on a row of 21 free stones.
class PauseMenu : public PlayFixture {
public:
    // Subscribes before the board is built, so an event posted during the setup would be counted
    // too and would break the checks for zero. The level index is likewise set before Build.
    PauseMenu() {
        QorFramework::StaticBus<Game::EventHomeStart>::Subscribe(
            this, [this](const Game::EventHomeStart&) { ++homeStarts; });
        QorFramework::StaticBus<Game::EventLevelExit>::Subscribe(
            this, [this](const Game::EventLevelExit&) { ++exits; });
        DataLevel::index(4);
        Build(RowLayout(21));
        StepSeconds(0.6);
    }

    // The back of the stack is the popup on top. Null means that none is open, which TopName turns
    // into "none" so that a failed comparison stays readable.
    static Popup* Top() {
        const auto& stack = PopupManager::mainStack();
        return stack.empty() ? nullptr : stack.back().get();
    }
    static std::string TopName() { return Top() ? Top()->gameObject()->name() : "none"; }
    Game::LevelGUI* gui() const { return Find<Game::LevelGUI>(); }
    // Steps until the top popup has opened and takes input; its name then.
    std::string Opened() {
        // Gives up after 60 frames and then returns the name of whatever is on top, opened or not.
        for (int i = 0; i < 60; ++i) {
            if (Popup* top = Top(); top && top->isOpened()) return TopName();
            Step();
        }
        return TopName();
    }
    // Asks whether the file exists at this moment, and says nothing about the board stored in it.
    bool SavedBoard() const {
        return std::filesystem::exists(std::filesystem::path(dataDir()) / "QorFramework" / "Game.DataBoard");
    }
    // A Home that is missing and one that is switched off both count as not shown.
    bool HomeShown() const {
        auto* home = FindObjectOfType<Game::Home>(true);
        return home && home->gameObject()->activeInHierarchy();
    }
    // Taps a free stone and lets it land in the tray.
    Stone* Collect() {
        // Needs a free stone and running game time, since the flight to the tray stands still
        // under a pause.
        Stone* stone = FreeStones().front();
        Tap(stone);
        StepSeconds(0.6);
        return stone;
    }

    int homeStarts = 0;
    int exits = 0;
};

// How a player opens the pause menu, and closes it again.
struct PauseWay {
    // Becomes part of the test's name, so it has to be unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    // The callables stand outside the class and get the fixture as an argument, which is why the
    // helpers of PauseMenu are public.
    std::function<void(PauseMenu&)> open;
    std::function<void(PauseMenu&)> resume;
};
// GoogleTest finds this overload by the argument's type and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PauseWay& w, std::ostream* out) {
    *out << w.name;
}

class PauseWays : public PauseMenu, public ::testing::WithParamInterface<PauseWay> {
public:
    static void TapPause(PauseMenu& t) { t.TapUi(t.gui()->btnPause()); }
    static void TapResume(PauseMenu& t) { t.TapUi(t.OpenedPopupButton("Resume")); }
};

TEST_P(PauseWays, TheMenuOpensAndTheBoardStandsStillUntilPlayResumes) {
    const PauseWay& way = GetParam();
    const size_t inTray = QueueIds().size();
    // A stone on its way to the tray when the game pauses.
    Stone* flying = FreeStones().front();
    // No time is stepped between the tap and the pause, so that the stone is caught in mid-flight.
    Tap(flying);
    way.open(*this);
    Step();
    ASSERT_EQ(TopName(), "PopupPause");
    // Taken once the menu is up. The check below compares exactly, as a paused flight may not move
    // at all, and its 2 s are well over the 0.6 s that Collect allows for a landing.
    const Vector3 from = flying->transform()->position();
    ASSERT_TRUE(flying->isCollected());
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    StepSeconds(2);
    EXPECT_EQ(flying->transform()->position(), from) << "the flight went on under the pause";
    // Nothing reaches the board or the boosters meanwhile.
    Stone* other = FreeStones().back();
    Tap(other);
    EXPECT_FALSE(other->isCollected());
    Key(KeyCode::U);
    // An Undo that got through would take back the flying stone and cost one use. The tray
    // therefore has to hold one stone more than at the start, and the count has to stay at 5.
    EXPECT_EQ(QueueIds().size(), inTray + 1);
    EXPECT_EQ(Game::DataBooster::undo().value(), 5);

    way.resume(*this);
    StepSeconds(1);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_NE(flying->transform()->position(), from) << "the flight goes on once resumed";
    Stone* next = FreeStones().back();
    Tap(next);
    EXPECT_TRUE(next->isCollected()) << "the board takes taps again";
    EXPECT_EQ(homeStarts, 0);
    EXPECT_EQ(exits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseWays,
    ::testing::Values(PauseWay{"ButtonThenResume", &PauseWays::TapPause, &PauseWays::TapResume},
                      PauseWay{"PThenPAgain", [](PauseMenu& t) { t.Key(KeyCode::P); },
                               [](PauseMenu& t) {
                                   // The wait matters: a second P during the opening would be
                                   // ignored and the menu would stay up.
                                   t.Opened();
                                   t.Key(KeyCode::P);
                               }},
                      PauseWay{"StartThenBack", [](PauseMenu& t) { t.Key(KeyCode::PadStart); },
                               [](PauseMenu& t) {
                                   t.Opened();
                                   t.Key(KeyCode::PadEast);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseMenu, TheMenuTakesNoKeyWhileItOpens) {
    Key(KeyCode::P);
    ASSERT_EQ(TopName(), "PopupPause");
    // Makes sure that the next keys really arrive during the opening; on a menu already open they
    // would close it.
    ASSERT_FALSE(Top()->isOpened());
    // P again and the back key inside its opening.
    Key(KeyCode::P);
    Key(KeyCode::Escape);
    StepSeconds(1);
    EXPECT_EQ(TopName(), "PopupPause") << "a key pressed while it opened closed it";
    // The controller's focus reaches its buttons: the first key shows it on Resume.
    Key(KeyCode::PadDown);
    auto* keys = Find<Game::LevelGUIKeys>();
    ASSERT_NE(keys->focusedButton(), nullptr);
    EXPECT_EQ(keys->focusedButton()->gameObject()->name(), "Resume");
    // The key before only brought up the focus; this one presses the focused button, which resumes
    // the game.
    Key(KeyCode::PadSouth);
    StepSeconds(0.5);
    EXPECT_EQ(Top(), nullptr);
}

TEST_F(PauseMenu, TheMenusSwitchesAreTheSettingsAndStayAfterARestart) {
    TapUi(gui()->btnPause());
    ASSERT_EQ(Opened(), "PopupPause");
    Transform* toggles = Top()->transform()->Find("Panel/Toggles");
    ASSERT_NE(toggles, nullptr);
    EXPECT_EQ(toggles->childCount(), 3) << "music, sound and vibration";
    // For each row, on() reads the saved setting together with the part of the engine or framework
    // that it drives, so a switch that changes nothing but the stored value is not enough to count
    // as on.
    struct Case {
        const char* row;
        std::function<bool()> on;
    };
    const Case cases[] = {
        {"Music",
         [] {
             return Game::DataSettings::musicVolume().value() == 1 &&
                    QorFramework::AudioManager::volumeMusic().value() == 1;
         }},
        {"Sound",
         [] {
             return Game::DataSettings::soundVolume().value() == 1 &&
                    QorFramework::AudioManager::volumeSound().value() == 1;
         }},
        {"Vibration", [] { return Game::DataSettings::vibration().value() && Engine::Haptics::enabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Transform* toggle = toggles->Find(std::string(c.row) + "/Toggle");
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(c.on());
        TapUi(toggle);
        // One of the two halves being off is enough to make on() false, so the checks after the
        // restart look at values one by one.
        EXPECT_FALSE(c.on()) << "off at once";
    }
    // Kept as the game ends, and read back at the next start.
    host->runtime().DeliverQuit();
    Restart();
    EXPECT_EQ(Game::DataSettings::musicVolume().value(), 0);
    EXPECT_EQ(Game::DataSettings::soundVolume().value(), 0);
    EXPECT_FALSE(Game::DataSettings::vibration().value());
    EXPECT_EQ(QorFramework::AudioManager::volumeMusic().value(), 0);
    EXPECT_FALSE(Engine::Haptics::enabled());
}

// How a player asks to leave the level.
struct LeaveWay {
    const char* name;
    std::function<void(PauseMenu&)> ask;
};
void PrintTo(const LeaveWay& w, std::ostream* out) {
    *out << w.name;
}

class LeaveWays : public PauseMenu, public ::testing::WithParamInterface<LeaveWay> {};

// The last entry asks from inside the pause menu, so its question lies on top of another popup.
// The cancel test compares this entry's name with "PauseMenu", so the two must be renamed
// together.
const LeaveWay kLeaveWays[] = {
    {"BackButton", [](PauseMenu& t) { t.TapUi(t.gui()->btnBack()); }},
    {"Escape", [](PauseMenu& t) { t.Key(KeyCode::Escape); }},
    {"ControllerBack", [](PauseMenu& t) { t.Key(KeyCode::PadEast); }},
    {"PauseMenu",
     [](PauseMenu& t) {
         t.TapUi(t.gui()->btnPause());
         t.TapUi(t.OpenedPopupButton("LeaveLevel"));
     }},
};

TEST_P(LeaveWays, ConfirmedTheLevelEndsUnrecordedAndHomeShows) {
    Collect();
    // The file has to be there first, or its absence after the leave would prove nothing.
    ASSERT_TRUE(SavedBoard());
    GetParam().ask(*this);
    ASSERT_EQ(Opened(), "PopupLeave");
    EXPECT_EQ(Engine::Time::timeScale(), 0) << "the question holds the board too";
    EXPECT_EQ(exits, 0) << "nothing left before the answer";
    EXPECT_TRUE(SavedBoard());

    ConfirmLeave();
    // The exit is counted straight after the answer; the home start is looked for only after the
    // wait.
    EXPECT_EQ(exits, 1);
    StepSeconds(1.5);
    EXPECT_EQ(Top(), nullptr) << "every popup of the level went with it";
    EXPECT_EQ(homeStarts, 1);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(SavedBoard()) << "the board left is not kept for Play";
    EXPECT_TRUE(results.empty()) << "a leave records no result";
    EXPECT_EQ(DataLevel::index(), 4);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
}

TEST_P(LeaveWays, CancelledThePlayGoesOnWithItsBoard) {
    const bool fromPause = std::string(GetParam().name) == "PauseMenu";
    // Both answers run one after the other on the same level, so the second round also shows that
    // a cancelled question can be asked again.
    for (const char* cancel : {"Stay", "Escape"}) {
        SCOPED_TRACE(cancel);
        Collect();
        GetParam().ask(*this);
        ASSERT_EQ(Opened(), "PopupLeave");
        if (std::string(cancel) == "Stay")
            TapUi(OpenedPopupButton("Stay"));
        else
            Key(KeyCode::Escape);
        StepSeconds(0.5);
        // Cancelling here uncovers the pause menu, which still holds the board, so it must be
        // resumed before time and taps are checked.
        if (fromPause) {
            EXPECT_EQ(Opened(), "PopupPause") << "back to the menu it was asked from";
            TapUi(OpenedPopupButton("Resume"));
            StepSeconds(0.5);
        }
        EXPECT_EQ(Top(), nullptr);
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(homeStarts, 0);
        EXPECT_TRUE(SavedBoard());
        EXPECT_EQ(Engine::Time::timeScale(), 1);
        EXPECT_TRUE(Collect()->isCollected()) << "the board plays on";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveWays, ::testing::ValuesIn(kLeaveWays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
