/*
 * Plays levels to a loss on purpose, taps a button of the lose popup and checks what that leaves
 * behind: popups, tray, saved board, stock, coins and events. LoseARow sets the level and builds a
 * small board, LoseWithPairs fills its tray, LosePopup steps frames until a popup is open, and
 * Named finds the button to tap. The fixture's results list ties the steps together: a loss adds
 * one false, and it must stay the only entry until a later win is played. The last test takes a
 * shipped level through a restart instead of a built row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayBot.h"
#include "PlayFixture.h"
#include "content/Ads/AdsBackEnd.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Data/QorDataHelper.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataBoard.h"
#include "game/Data/DataBooster.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Booster/BoosterButton.h"
#include "game/Logic/Control/Control.h"
#include "game/Logic/Home/Home.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/Result/LevelResultLose.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "services/Ads/AdsAdmob.h"
#include "services/Ads/AdsHelper.h"
#include "services/Ads/House/HouseAdScreen.h"
#include "services/Ads/House/HouseAdsSdk.h"
#include "services/Ads/House/HouseConsentSdk.h"
#include "services/Ads/House/UIPopupConsent.h"
#include "tests/game/StoredRecord.h"

namespace {

using namespace PlayTest;
using Game::BoosterType;
using Game::DataBooster;
using Game::DataCurrency;
using Game::DataLevel;
using QorFramework::Popup;
using QorFramework::PopupManager;

// The lose popup's ways out on the shipped game scene: Try again, Home, and once Undo is open
// "Undo last stone", which takes the stone that filled the tray back and plays on.
class LoseWayBack : public PlayFixture {
protected:
    LoseWayBack() {
        // Both counters run from construction on, so a test that wants the effect of one tap sets
        // them to zero just before it.
        QorFramework::StaticBus<Game::EventHomeStart>::Subscribe(
            this, [this](const Game::EventHomeStart&) { ++homeStarts; });
        QorFramework::StaticBus<Game::EventLevelStart>::Subscribe(
            this, [this](const Game::EventLevelStart&) { ++levelStarts; });
    }

    static Popup* Top() {
        // The pointer does not own the popup, so ask again after stepping frames instead of
        // keeping it.
        const auto& stack = PopupManager::mainStack();
        return stack.empty() ? nullptr : stack.back().get();
    }
    Game::LevelResultLose* LosePopup() {
        for (int i = 0; i < 180; ++i) {
            // Waits for the opened state, not just for a popup on the stack. The first opened
            // popup ends the wait: if it is of another kind, GetComponent finds nothing and the
            // caller gets null, as it does after 180 frames without one.
            if (Popup* top = Top(); top && top->isOpened()) return top->GetComponent<Game::LevelResultLose>();
            Step();
        }
        return nullptr;
    }
    // A button of the lose popup, shown or not.
    static Button* Named(Game::LevelResultLose* popup, const std::string& name) {
        // The true takes inactive buttons in as well, so a hidden Undo is still found and Shown
        // can tell hidden from visible. Null means that no button has the name.
        for (Button* b : popup->gameObject()->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    // Null counts as not shown, so a lookup that found nothing can be passed straight in.
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    bool SavedBoard() const {
        return std::filesystem::exists(std::filesystem::path(dataDir()) / "QorFramework" / "Game.DataBoard");
    }
    bool ControlsShown() const {
        Game::LevelGUI* gui = Find<Game::LevelGUI>();
        // Reads the group's own switch, not its parents', unlike Shown and HomeShown.
        return gui && gui->uiGroup()->gameObject()->activeSelf();
    }
    bool HomeShown() const {
        // Searches inactive objects too, since a hidden home must give false by its state and not
        // by a failed search.
        auto* home = FindObjectOfType<Game::Home>(true);
        return home && home->gameObject()->activeInHierarchy();
    }
    int Waiting() const { return static_cast<int>(QueueIds().size()); }

    // Fills the tray on purpose: pairs first (up to three), then stones of kinds of their own,
    // up to the seventh. Taken back, that leaves a tray a triple can still come from.
    Stone* LoseWithPairs() {
        Stone* last = nullptr;
        // Stops at the first result. The results list must be empty on entry: with an older entry
        // in it no stone is tapped and null is returned. The cap of 40 moves ends a board that
        // never gives a result.
        for (int move = 0; move < 40 && results.empty(); ++move) {
            std::map<int, int> waiting;
            for (int id : QueueIds()) ++waiting[id];
            int pairs = 0;
            for (auto [id, n] : waiting) pairs += n == 2 ? 1 : 0;
            Stone* pick = nullptr;
            for (Stone* s : FreeStones()) {
                const int n = waiting.count(s->id()) ? waiting[s->id()] : 0;
                // A pair's second while fewer than three pairs wait; else a new kind.
                if (n == 2) continue;
                // A stone that completes a pair wins over a new kind and ends the search;
                // otherwise the first new kind is kept. On the row this taps A A B B C C, and with
                // three pairs waiting a single D as the seventh. Kinds already waiting twice are
                // skipped above, so no triple ever clears the tray.
                if ((pairs < 3 && n == 1) || (!pick && n == 0)) pick = s;
                if (pairs < 3 && n == 1) break;
            }
            if (!pick) break;
            Tap(pick);
            last = pick;
            StepSeconds(0.1);
        }
        // One loss and nothing else: running out of stones or moves leaves the list empty and
        // fails here.
        EXPECT_EQ(results, std::vector<bool>{false});
        return last;
    }
    // A level of 21 free stones, seven kinds: a full tray is easy to make and to play out.
    Stone* LoseARow(int index) {
        // The index counts from 0, so 1 is level 2. It is set before Build so that the board is
        // played as that level.
        DataLevel::index(index);
        Build(RowLayout(21));
        StepSeconds(0.5);
        return LoseWithPairs();
    }
    // The house ads, with the consent form answered, so that a rewarded ad is ready.
    void StartAds() {
        // The house back end has to be installed first: the two casts below are unchecked and rely
        // on its SDK types being the ones in place.
        Game::AdsBackEnd::Install("house");
        house = static_cast<Game::HouseAdsSdk*>(Game::AdsAdmob::ads());
        consent = static_cast<Game::HouseConsentSdk*>(Game::AdsAdmob::consent());
        Game::AdsAdmob::Init();
        Game::UIPopupConsent* form = nullptr;
        // The pointers are set by now, so Settle waits on both SDKs while the form is on its way,
        // for up to 120 frames.
        for (int i = 0; i < 120 && !form; ++i) {
            Settle(1);
            form = FindObjectOfType<Game::UIPopupConsent>();
        }
        ASSERT_NE(form, nullptr);
        form->Answer(true);
        Settle(40);
        ASSERT_TRUE(Game::AdsHelper::IsRewardReady());
    }
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Waits for the SDKs before each frame, so that their work does not race the stepped
            // clock. Without StartAds both pointers are null and this only steps.
            if (house) house->WaitIdle();
            if (consent) consent->WaitIdle();
            Step();
        }
    }
    // Watches the rewarded ad to its reward and closes it.
    void WatchTheAd() {
        Game::HouseAdScreen* screen = nullptr;
        for (int i = 0; i < 60 && !screen; ++i) {
            Settle(1);
            screen = FindObjectOfType<Game::HouseAdScreen>();
        }
        ASSERT_NE(screen, nullptr) << "no rewarded ad";
        EXPECT_EQ(Engine::Time::timeScale(), 0) << "the game stands still under the ad";
        // The reward text has to appear before Close, as the undo is paid for by a fully watched
        // ad. The frames after closing let the game take the reward in.
        for (int i = 0; i < 600 && screen->countdownText() != "Reward earned"; ++i) Settle(1);
        ASSERT_EQ(screen->countdownText(), "Reward earned");
        screen->Close();
        Settle(30);
    }

    ~LoseWayBack() override {
        // A derived destructor runs before PlayFixture's, so the SDKs are waited on while the base
        // is still whole.
        if (house) house->WaitIdle();
        if (consent) consent->WaitIdle();
    }

    int homeStarts = 0;
    int levelStarts = 0;
    Game::HouseAdsSdk* house = nullptr;
    Game::HouseConsentSdk* consent = nullptr;
};

TEST_F(LoseWayBack, UndoIsOfferedOnceUnlockedBesideTryAgainAndHome) {
    // Pins the setting the cases rest on: index 0 is level 1, below the unlock, and index 1 is
    // level 2, where Undo opens.
    ASSERT_EQ(Game::FactoryConfig::GetBoosterUnlockLevel(BoosterType::Undo), 2);
    struct Case {
        int index;
        bool undo;
    };
    float heightWithUndo = 0, heightWithout = 0;
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.index + 1));
        LoseARow(c.index);
        Game::LevelResultLose* lose = LosePopup();
        ASSERT_NE(lose, nullptr);
        EXPECT_TRUE(Shown(Named(lose, "Replay")));
        EXPECT_TRUE(Shown(Named(lose, "Home")));
        EXPECT_EQ(Shown(Named(lose, "Undo")), c.undo);
        EXPECT_EQ(lose->offersUndo(), c.undo);
        const float height = static_cast<RectTransform*>(lose->transform()->Find("Panel"))->sizeDelta().y;
        (c.undo ? heightWithUndo : heightWithout) = height;
        EXPECT_NE(lose->transform()->Find("Panel/TrayFull"), nullptr) << "the picture is a full tray";
        // Leaves through Replay so that the next case does not find this popup still on the stack.
        TapUi(Named(lose, "Replay"));
        StepSeconds(0.6);
    }
    // Both heights start at 0, so this holds only if the case with Undo really measured a taller
    // panel.
    EXPECT_GT(heightWithUndo, heightWithout) << "without its row the panel closes up";
}

TEST_F(LoseWayBack, TryAgainRebuildsTheLevelAndHomeGoesHomeWithTheBoardDropped) {
    struct Case {
        const char* button;
        int levelStarts, homeStarts;
        bool home;
    };
    for (Case c : {Case{"Replay", 1, 0, false}, Case{"Home", 0, 1, true}}) {
        SCOPED_TRACE(c.button);
        LoseARow(3);
        ASSERT_FALSE(SavedBoard()) << "a lost board is no board to come back to";
        Game::LevelResultLose* lose = LosePopup();
        ASSERT_NE(lose, nullptr);
        // Cleared after the loss, so that only events caused by the button are counted.
        levelStarts = homeStarts = 0;
        TapUi(Named(lose, c.button));
        StepSeconds(1);
        EXPECT_EQ(Top(), nullptr);
        EXPECT_EQ(levelStarts, c.levelStarts);
        EXPECT_EQ(homeStarts, c.homeStarts);
        EXPECT_EQ(HomeShown(), c.home);
        // Neither way out moves the player on or back: the index stays at 3.
        EXPECT_EQ(DataLevel::index(), 3);
        EXPECT_TRUE(QueueIds().empty());
        EXPECT_EQ(results, std::vector<bool>{false}) << "no second result";
    }
}

// Paid as the Undo booster is: stock first, else coins, else a watched rewarded ad.
struct Payment {
    const char* name;
    int stock;
    float coins;
    int stockAfter;
    float coinsAfter;
    bool ad;
};
// GoogleTest finds this by the type's namespace and prints the case name in messages instead of
// raw bytes.
void PrintTo(const Payment& p, std::ostream* out) {
    *out << p.name;
}

// Adds GetParam to the same fixture, so the plain TEST_F tests need no parameter.
class LoseUndoPayment : public LoseWayBack, public ::testing::WithParamInterface<Payment> {};

TEST_P(LoseUndoPayment, UndoLastStoneTakesTheSeventhBackAndThePlayGoesOn) {
    const Payment& p = GetParam();
    // The coin figures of the cases rest on this price: 250 leaves 150, and 99 is one short.
    ASSERT_EQ(Game::FactoryConfig::GetBoosterPrice(BoosterType::Undo), 100);
    // The ad must be ready before the popup opens, since the popup's badge is checked for it.
    if (p.ad) StartAds();
    DataBooster::undo().value(p.stock);
    DataCurrency::coin().value(p.coins);
    Stone* seventh = LoseARow(1);
    ASSERT_NE(seventh, nullptr);
    ASSERT_EQ(Waiting(), 7);
    Game::LevelResultLose* lose = LosePopup();
    ASSERT_NE(lose, nullptr);
    // The badge says what it costs, as the booster's does.
    Button* undo = Named(lose, "Undo");
    // One badge at a time: stock hides the price even with 250 coins at hand, and the ad shows
    // only when neither stock nor coins will do.
    EXPECT_EQ(Shown(undo->transform()->Find("Count")), p.stock > 0);
    EXPECT_EQ(Shown(undo->transform()->Find("Price")), p.stock == 0 && p.coins >= 100);
    EXPECT_EQ(Shown(undo->transform()->Find("Ads")), p.ad);

    TapUi(undo);
    if (p.ad) {
        EXPECT_NE(Top(), nullptr) << "the popup waits for the ad";
        WatchTheAd();
    }
    StepSeconds(1);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_FALSE(seventh->isCollected()) << "the seventh stone is back on the board";
    EXPECT_EQ(Waiting(), 6);
    EXPECT_EQ(DataBooster::undo().value(), p.stockAfter);
    EXPECT_FLOAT_EQ(DataCurrency::coin().value(), p.coinsAfter);
    // What was paid is on disk with the move it paid for.
    if (p.stock != p.stockAfter) {
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((GameTests::Stored<int, DataBooster>("_undo")), p.stockAfter);
    }
    if (p.coins != p.coinsAfter) {
        EXPECT_EQ((GameTests::Stored<float, DataCurrency>("_coin")), p.coinsAfter);
    }
    // The ad had set the time scale to 0, so this also proves that closing it let the game run
    // again.
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    // The level's own Undo button shows what is left of the stock.
    if (p.stockAfter > 0) {
        Game::BoosterButton* level = nullptr;
        for (Game::BoosterButton* b : FindObjectsOfType<Game::BoosterButton>())
            if (b->type() == BoosterType::Undo) level = b;
        ASSERT_NE(level, nullptr);
        Transform* count = level->transform()->Find("Unlocked/Count/Text");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->gameObject()->GetComponent<Engine::Text>()->text(), std::to_string(p.stockAfter));
    }

    // The level is open again: controls, input and the saved board.
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(Find<Game::Control>()->enabled());
    ASSERT_TRUE(SavedBoard());
    std::unique_ptr<Game::DataBoard> saved = QorFramework::QorDataHelper::LoadFromDevice<Game::DataBoard>();
    ASSERT_NE(saved, nullptr);
    // The saved level is the index, so 1 here is level 2.
    EXPECT_EQ(saved->level, 1);
    EXPECT_EQ(saved->tray.size(), 6u);
    // The next tap plays: the third of a pair makes a triple.
    std::map<int, int> waiting;
    for (int id : QueueIds()) ++waiting[id];
    Stone* third = nullptr;
    // Each kind has three stones on the row, so one whose kind waits twice has its last stone
    // still on the board.
    for (Stone* s : FreeStones())
        if (waiting[s->id()] == 2) third = s;
    ASSERT_NE(third, nullptr);
    Tap(third);
    EXPECT_TRUE(third->isCollected());
    // The tap brings a seventh stone in again, but as part of a triple it must not count as a
    // second loss.
    EXPECT_EQ(results, std::vector<bool>{false}) << "one result so far, the loss taken back";
}

// The stock case also holds 250 coins and keeps them, which shows that stock goes first. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Ways, LoseUndoPayment,
                         ::testing::Values(Payment{"stock", 2, 250, 1, 250, false},
                                           Payment{"coins", 0, 250, 0, 150, false},
                                           Payment{"ad", 0, 99, 0, 99, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a shipped level: the board taken back is saved as any board in progress, comes back after
// the game ends, and is won from there.
TEST_F(LoseWayBack, AfterUndoLastStoneTheBoardComesBackAfterARestartAndIsWon) {
    DataBooster::undo().value(1);
    DataLevel::index(1);
    // Stores the index, so that the restart below meets a player past level 1.
    DataLevel::Save();
    // Starts the shipped level by its event, where the other tests build a row of their own.
    QorFramework::StaticBus<Game::EventLevelStart>::Post();
    StepSeconds(0.8);
    Stone* seventh = LoseWithPairs();
    ASSERT_NE(seventh, nullptr);
    Game::LevelResultLose* lose = LosePopup();
    ASSERT_NE(lose, nullptr);
    TapUi(Named(lose, "Undo"));
    StepSeconds(1);
    ASSERT_EQ(Waiting(), 6);
    // A copy taken before the restart, to compare with the tray that comes back.
    const std::vector<int> tray = QueueIds();

    Restart();
    ASSERT_TRUE(HomeShown()) << "a player past level 1 starts at home";
    // Looked up after the restart, because objects found before it belong to the scene that ended.
    auto* home = FindObjectOfType<Game::Home>(true);
    StepSeconds(0.5);
    TapUi(home->transform()->Find("Play"));
    StepSeconds(1);
    ASSERT_FALSE(level()->stones().empty()) << "Play did not start the level";
    EXPECT_EQ(QueueIds(), tray) << "the tray as it was after the undo";
    // Clears the list so that the bot's win stands alone in the check that follows.
    results.clear();
    PlayBot(*this, PlayBot::Aim::Win).Play();
    ASSERT_EQ(results, std::vector<bool>{true});
    // The win moves the index from 1 to 2, and the board in progress is dropped with it.
    EXPECT_EQ(DataLevel::index(), 2);
    EXPECT_FALSE(SavedBoard());
    StepSeconds(2);
    ASSERT_NE(Top(), nullptr);
    EXPECT_NE(Top()->GetComponent<Game::LevelResultWin>(), nullptr);
}

}  // namespace
