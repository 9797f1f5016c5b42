/*
 * Plays wins and losses through LevelResult and checks what follows: saved progress, the popup,
 * the analytics event and the interstitial. A test posts a result on the static bus, steps the
 * engine past the one-second delay, then reads the top popup and clicks its button. A result
 * closes the level to further results until a level start or a continue opens it again, so tests
 * that post several depend on that order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LevelTestSupport.h"
#include "StoredRecord.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/DataLevel.h"
#include "game/Data/DataPlayer.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelContinue.h"
#include "game/Event/Stone/EventStoneScore.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Level/Result/LevelCompleteChecker.h"
#include "game/Logic/Level/Result/LevelResult.h"
#include "game/Logic/Level/Result/LevelResultLose.h"
#include "game/Logic/Level/Result/LevelResultWin.h"
#include "game/Logic/Stone/Stone.h"
#include "game/Logic/Stone/StoneAnimation.h"
#include "services/Ads/AdsHelper.h"
#include "services/Data/DataConsent.h"
#include "services/Firebase/IAnalyticsService.h"
#include "services/Firebase/IFirebaseServices.h"
#include "services/Firebase/QorFirebaseManager.h"

namespace {

using Engine::GameObject;

using Events = std::vector<std::string>;

// Analytics that keeps the level events it is handed, as "name level", where the test reads them
// (the services go at the game's quit).
class KeptEvents final : public Game::IAnalyticsService, public Game::IFirebaseServices {
public:
    // The list is shared with the test, so it can still be read after this object has been
    // destroyed.
    explicit KeptEvents(std::shared_ptr<Events> events) : _events(std::move(events)) {}
    void SetConsent(bool) override {}
    // Events without a level value are dropped, so the lists compared in the tests hold just those
    // that carry one.
    void LogEvent(const std::string&) override {}
    // The parameter's name is left out: "level_lose" with the value 5 is kept as "level_lose 5".
    void LogEvent(const std::string& name, const std::string&, int64_t value) override {
        _events->push_back(name + " " + std::to_string(value));
    }
    // Answers at once, inside the call, so start-up has no outside check to wait for.
    void CheckDependenciesAsync(std::function<void(bool)> done) override { done(true); }
    Game::IRemoteConfigService* remoteConfig() override { return nullptr; }
    Game::IAnalyticsService* analytics() override { return this; }

private:
    std::shared_ptr<Events> _events;
};
using Game::DataLevel;
using Game::DataPlayer;
using Game::LevelResult;
using QorFramework::StaticBus;

// LevelResult with a delay of one second and two small popups: the win popup's title and its
// button (with a label below it), the lose popup's replay button.
class LevelResultTest : public GameTests::LevelFixture {
protected:
    LevelResultTest() {
        result = GameObject::Create("LevelResult")->AddComponent<LevelResult>();
        result->delay(1);
        result->popupWin(&_win);
        result->popupLose(&_lose);
        // One frame passes before the test body posts its first result.
        engine->Step();
    }

    void Post(bool isWin) { StaticBus<Game::EventLevelResult>::Post(Game::EventLevelResult(isWin)); }
    // The level events as the analytics service gets them, with the player's acceptance.
    std::shared_ptr<Events> KeepEvents() {
        auto events = std::make_shared<Events>();
        Game::DataConsent::decision().value(Game::DataConsent::Accepted);
        Game::QorFirebaseManager::SetServices(std::make_unique<KeptEvents>(events));
        Game::QorFirebaseManager::Register(engine->runtime());
        // Analytics may take some frames to come up. The loop is bounded, so a service that fails
        // to appear ends in the failed expectation below and not in an endless wait.
        for (int i = 0; i < 60 && !Game::QorFirebaseManager::analytics(); ++i) engine->Step();
        EXPECT_NE(Game::QorFirebaseManager::analytics(), nullptr);
        return events;
    }
    std::string Saved(const std::string& record) const { return data.path + "/QorFramework/" + record; }
    template <class T>
    static T* Open() {
        // Null means either that no popup is open or that the top one is of another kind, so a
        // non-null answer proves both at once.
        QorFramework::Popup* top = TopPopup();
        return top ? top->GetComponent<T>() : nullptr;
    }
    // Needs an open popup, because TopPopup() is used unchecked; the tests assert Open() first. An
    // unknown name gives null.
    static Engine::Text* TextOf(const std::string& name) {
        for (Engine::Text* text : TopPopup()->gameObject()->GetComponentsInChildren<Engine::Text>())
            if (text->gameObject()->name() == name) return text;
        return nullptr;
    }
    // Each test popup has a single button, so the first one found is the right one.
    static Engine::Button* ButtonOf() {
        return TopPopup()->gameObject()->GetComponentInChildren<Engine::Button>();
    }

    LevelResult* result = nullptr;

private:
    Engine::Prefab _win{"Win", [] {
                            auto root = PopupRoot("Win");
                            Engine::Text* title = Child<Engine::Text>(*root, "Title");
                            Engine::Button* next = Child<Engine::Button>(*root, "Next");
                            // The label is a child of the button, yet TextOf still finds it, since
                            // it searches the whole popup by name.
                            Child<Engine::Text>(*next->gameObject(), "Label");
                            auto* win = root->AddComponent<Game::LevelResultWin>();
                            win->txtTitle(title);
                            win->btnContinue(next);
                            return root;
                        }};
    Engine::Prefab _lose{"Lose", [] {
                             auto root = PopupRoot("Lose");
                             Engine::Button* replay = Child<Engine::Button>(*root, "Replay");
                             root->AddComponent<Game::LevelResultLose>()->btnReplay(replay);
                             return root;
                         }};
};

TEST_F(LevelResultTest, ClearingA36StoneBoardWinsOnceAtTheTwelfthScore) {
    std::vector<std::pair<float, float>> row;
    // Six columns by six rows in one layer, so no stone covers another: i = 7 lands at (1, 1).
    for (int i = 0; i < 36; ++i) row.push_back({static_cast<float>(i % 6), static_cast<float>(i / 6)});
    board().AddComponent<Game::LevelCompleteChecker>();
    // A bare stone template: the board's logic needs no art.
    static const Engine::Prefab stoneTemplate{"Stone", [] {
                                                  auto stone = GameObject::New("Stone");
                                                  auto* face = stone->AddComponent<Engine::SpriteRenderer>();
                                                  stone->AddComponent<Engine::BoxCollider2D>();
                                                  stone->AddComponent<Game::StoneAnimation>();
                                                  auto icon = GameObject::New("Icon");
                                                  auto* iconRenderer =
                                                      icon->AddComponent<Engine::SpriteRenderer>();
                                                  auto* logic = stone->AddComponent<Game::Stone>();
                                                  logic->sprBase(face);
                                                  logic->sprIcon(iconRenderer);
                                                  // Ownership of the icon passes to the stone here, so
                                                  // this comes after the last use of the local
                                                  // pointer. The renderer handed to the logic stays
                                                  // valid because the object itself lives on.
                                                  stone->transform()->AddChild(std::move(icon));
                                                  return stone;
                                              }};
    // The name "Stone" matches the "_stone" entry in the fixture's FactoryPrefab asset.
    Game::FactoryPrefab::Register(stoneTemplate);
    ASSERT_TRUE(Build(GameTests::Layout({row})));
    engine->Step();
    const auto& stones = level().stones();
    ASSERT_EQ(stones.size(), 36u);
    // The check comes before each post, so it covers 0 to 11 scores. The last round posts stones
    // 33, 34 and 35, which makes 12 threes out of 36.
    for (int score = 0; score < 12; ++score) {
        EXPECT_TRUE(results.empty()) << "after " << score << " scores";
        StaticBus<Game::EventStoneScore>::Post(Game::EventStoneScore(
            0, {stones[score * 3].get(), stones[score * 3 + 1].get(), stones[score * 3 + 2].get()}));
    }
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(DataLevel::index(), 1);
}

TEST_F(LevelResultTest, AWinMovesOnSavesAndNamesBothLevels) {
    DataLevel::index(4);
    DataPlayer::wisdom(100);
    Post(true);
    // The begin values keep the state from before the win, while DataLevel and DataPlayer already
    // hold the new one.
    EXPECT_EQ(LevelResult::indexBegin(), 4);
    EXPECT_EQ(LevelResult::wisdomBegin(), 100);
    // A win adds between 9 and 14 wisdom, so the test checks a range here and compares the stored
    // record with the live value, not with a fixed number.
    EXPECT_GE(DataPlayer::wisdom(), 109);
    EXPECT_LE(DataPlayer::wisdom(), 114);
    EXPECT_EQ(DataLevel::index(), 5);
    // Both are on disk as they now stand.
    EXPECT_EQ((GameTests::Stored<int, DataLevel>("_index")), 5);
    EXPECT_EQ((GameTests::Stored<int, DataPlayer>("_wisdom")), DataPlayer::wisdom());
    // One stage of three levels: index 4 is the second of the second pass.
    EXPECT_EQ(LevelResult::rewardProgress(), 2);
    ASSERT_NE(LevelResult::rewardConfig(), nullptr);

    // 0.9 and then 1.1 seconds after the win: one look on each side of the one-second delay.
    engine->StepSeconds(0.9);
    EXPECT_EQ(TopPopup(), nullptr) << "the popup waits for the delay";
    engine->StepSeconds(0.2);
    ASSERT_NE(Open<Game::LevelResultWin>(), nullptr);
    // Indices count from 0 and titles from 1: the level won was index 4, and the button names
    // index 5.
    EXPECT_EQ(TextOf("Title")->text(), "Level 5 Completed");
    EXPECT_EQ(TextOf("Label")->text(), "Level 6");

    // The next level is built while the popup closes.
    engine->StepSeconds(0.3);
    Click(ButtonOf());
    EXPECT_EQ(levelStarts, 1);
    // The win itself already moved the index on; the button starts that level without advancing
    // again.
    EXPECT_EQ(DataLevel::index(), 5);
}

TEST_F(LevelResultTest, ALossChangesNothingAndReplaysTheSameLevel) {
    DataLevel::index(4);
    DataPlayer::wisdom(100);
    Post(false);
    engine->StepSeconds(1.1);
    EXPECT_EQ(DataLevel::index(), 4);
    EXPECT_EQ(DataPlayer::wisdom(), 100);
    // Setting the index and the wisdom above changes memory alone. A record on disk would mean
    // that the loss had saved something.
    EXPECT_FALSE(std::filesystem::exists(Saved("Game.DataLevel")));
    EXPECT_FALSE(std::filesystem::exists(Saved("Game.DataPlayer")));
    // Nothing was won yet: the values the win screen reads keep their start.
    EXPECT_EQ(LevelResult::indexBegin(), 0);
    // Progress follows indexBegin, still 0 here, and not the current index 4, which would give 2.
    EXPECT_EQ(LevelResult::rewardProgress(), 1);
    ASSERT_NE(Open<Game::LevelResultLose>(), nullptr);
    engine->StepSeconds(0.3);
    Click(ButtonOf());
    EXPECT_EQ(levelStarts, 1);
    EXPECT_EQ(DataLevel::index(), 4);
}

TEST_F(LevelResultTest, OneResultPerLevel) {
    Post(true);
    Post(false);
    Post(true);
    // Had the second win counted too, the index would be 2.
    EXPECT_EQ(DataLevel::index(), 1);
    engine->StepSeconds(1.5);
    EXPECT_EQ(QorFramework::PopupManager::mainStack().size(), 1u);
    EXPECT_NE(Open<Game::LevelResultWin>(), nullptr);

    // The next level may end again.
    StaticBus<Game::EventLevelStart>::Post();
    Post(false);
    engine->StepSeconds(1.1);
    // The win popup was left open, so the loss popup is stacked on top of it.
    EXPECT_EQ(QorFramework::PopupManager::mainStack().size(), 2u);
    EXPECT_EQ(DataLevel::index(), 1);
}

TEST_F(LevelResultTest, ThePopupWaitsWhileTimeStands) {
    Post(false);
    Engine::Time::timeScale(0);
    // Three seconds of frames is well past the delay, but at a time scale of 0 none of it counts.
    engine->StepSeconds(3);
    EXPECT_EQ(TopPopup(), nullptr);
    Engine::Time::timeScale(1);
    // The delay still has to run in full once time moves again.
    engine->StepSeconds(1.05);
    EXPECT_NE(Open<Game::LevelResultLose>(), nullptr);
}

TEST_F(LevelResultTest, TheInterstitialIsAskedForOnceThePopupHasClosed) {
    // Past the start-up grace of the interstitial pacing.
    engine->StepSeconds(61);
    Post(false);
    engine->StepSeconds(1.5);
    ASSERT_NE(Open<Game::LevelResultLose>(), nullptr);
    EXPECT_EQ(Game::AdsHelper::timeLastShowInter(), 0);
    Click(ButtonOf());
    engine->Step();
    EXPECT_EQ(Game::AdsHelper::timeLastShowInter(), 0) << "still closing";
    engine->StepSeconds(0.3);
    EXPECT_EQ(TopPopup(), nullptr);
    // A time later than 61 shows that the request was made in this test after the grace period,
    // once the popup had gone.
    EXPECT_GT(Game::AdsHelper::timeLastShowInter(), 61);
}

// The lose popup may still take the loss back (Undo last stone): it is reported once the player
// takes it, and not at all when the level plays on.
TEST_F(LevelResultTest, ALossIsReportedWhenThePlayerTakesItAndNeverWhenItIsTakenBack) {
    std::shared_ptr<Events> kept = KeepEvents();
    struct Case {
        const char* name;
        std::function<void()> then;
        Events events;
    };
    // Each case gives one way out of the lose popup and the complete list of events it should
    // leave. Index 4 is reported as level 5.
    const Case cases[] = {
        {"try again", [] { StaticBus<Game::EventLevelStart>::Post(); }, {"level_lose 5"}},
        {"home", [] { StaticBus<Game::EventHomeStart>::Post(); }, {"level_lose 5"}},
        {"undo last stone, then a win",
         [this] {
             // The continue has to come first: it reopens the level, and without it the win would
             // be ignored as a second result.
             StaticBus<Game::EventLevelContinue>::Post();
             Post(true);
         },
         {"level_win 5"}},
        // Last: a run quits once.
        {"the game quits", [this] { engine->runtime().DeliverQuit(); }, {"level_lose 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, because the win in the undo case moves the index on to 5.
        DataLevel::index(4);
        StaticBus<Game::EventLevelStart>::Post();
        // Cleared after the level start, so that whatever the start reports does not count towards
        // the case.
        kept->clear();
        Post(false);
        engine->StepSeconds(1.5);
        ASSERT_NE(Open<Game::LevelResultLose>(), nullptr);
        EXPECT_TRUE(kept->empty()) << "reported before the player took it";
        c.then();
        EXPECT_EQ(*kept, c.events);
        // Nothing more comes of it.
        StaticBus<Game::EventLevelStart>::Post();
        // The other ways out are posted as well, to show that a loss already reported or taken
        // back is not reported again.
        StaticBus<Game::EventHomeStart>::Post();
        EXPECT_EQ(*kept, c.events);
        // Popups left open would stay on the stack, and the next case could then find an old lose
        // popup in place of its own. Each is given half a second to close.
        while (QorFramework::Popup* top = TopPopup()) {
            top->CloseForced();
            engine->StepSeconds(0.5);
        }
    }
}

TEST_F(LevelResultTest, ALossTakenBackAsksForNoInterstitial) {
    // Past the start-up grace of the interstitial pacing.
    engine->StepSeconds(61);
    Post(false);
    engine->StepSeconds(1.5);
    ASSERT_NE(Open<Game::LevelResultLose>(), nullptr);
    // Sent while the popup is still open, so the loss is already taken back when the popup closes,
    // the moment at which a loss that stands asks for the interstitial.
    StaticBus<Game::EventLevelContinue>::Post();
    TopPopup()->CloseForced();
    engine->StepSeconds(0.5);
    EXPECT_EQ(TopPopup(), nullptr);
    EXPECT_EQ(Game::AdsHelper::timeLastShowInter(), 0) << "an interstitial right after the paid way back";
    EXPECT_FALSE(result->isEnded()) << "the level is open again";
}

}  // namespace
