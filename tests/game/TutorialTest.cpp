/*
 * Drives the tutorial popup on the test engine's stepped clock and checks when it opens, what it
 * does to the frame rate, and where stones, slots and hand stand at chosen moments. The fixture
 * builds the popup from a small prefab with durations it knows, a TutorialStarter opens it on
 * EventLevelStart, and the tests read the result back through TopPopup(). Times are counted in
 * frames of 1/60 s from the return of OpenedTutorial(), so a timed test calls that first and then
 * At() with rising times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/platform/Application.h"
#include "game/Data/DataLevel.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Tutorial/Tutorial.h"
#include "game/Logic/Tutorial/TutorialStarter.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using Game::DataLevel;
using Game::FactoryConfig;
using QorFramework::StaticBus;

constexpr float kMove = 0.5f, kClick = 0.2f, kDelay = 0.3f;

// The tutorial popup with six stones in a row at x = 0..5 (y = 0), three slots at y = -10, the
// hand at (10, 10); the popup opens in 0.2 s.
class TutorialTest : public GameTests::LevelFixture {
protected:
    TutorialTest() {
        starter = GameObject::Create("TutorialStarter")->AddComponent<Game::TutorialStarter>();
        starter->popup(&_popup);
        engine->Step();
    }

    // Returns null when no popup is open after the event. It reports whatever popup is on top, so
    // an earlier one must be gone before null can mean that this level opened none.
    QorFramework::Popup* Start(int index) {
        DataLevel::index(index);
        StaticBus<Game::EventLevelStart>::Post();
        return TopPopup();
    }
    // A function with a return value cannot use ASSERT_NE, so a missing popup is recorded with
    // EXPECT_NE and handed on as null for the caller to assert on.
    Game::Tutorial* OpenedTutorial() {
        QorFramework::Popup* popup = Start(0);
        EXPECT_NE(popup, nullptr);
        Game::Tutorial* tutorial = popup ? popup->GetComponent<Game::Tutorial>() : nullptr;
        // The demonstration starts when the open has ended, and its timeline on the update after.
        engine->StepSeconds(0.2);
        while (tutorial && !tutorial->sequence()) engine->Step();
        engine->Step();
        frames = 0;
        return tutorial;
    }
    // Takes an absolute time since the demonstration began and steps only the difference: At(0.6)
    // after At(0.5) goes from frame 30 to frame 36. Rounding keeps a product just below a whole
    // number from losing a frame. Times must not go down, as the step count would turn negative.
    void At(double seconds) {
        const int frame = static_cast<int>(std::lround(seconds * 60));
        engine->Step(frame - frames);
        frames = frame;
    }
    // By the tutorial's own list: the flight reorders the siblings.
    Transform* Stone(int i) { return TopPopup()->GetComponent<Game::Tutorial>()->tiles()[i].get(); }
    Vector3 Slot(int i) { return TopPopup()->transform()->GetChild(1)->GetChild(i)->position(); }
    static Vector3 SlotPosition(int i) { return {static_cast<float>(i), -10, 0}; }

    Game::TutorialStarter* starter = nullptr;
    int frames = 0;

private:
    Engine::Prefab _popup{"Tutorial", [] {
                              auto root = PopupRoot("Tutorial");
                              auto* tutorial = root->AddComponent<Game::Tutorial>();
                              auto board = GameObject::New("Board");
                              auto queue = GameObject::New("Queue");
                              for (int i = 0; i < 6; ++i) {
                                  auto stone = GameObject::New("Stone" + std::to_string(i));
                                  stone->transform()->localPosition({static_cast<float>(i), 0, 0});
                                  tutorial->tiles().emplace_back(stone->transform());
                                  board->transform()->AddChild(std::move(stone));
                              }
                              for (int i = 0; i < 3; ++i) {
                                  auto slot = GameObject::New("Slot" + std::to_string(i));
                                  slot->transform()->localPosition(SlotPosition(i));
                                  tutorial->queue().emplace_back(slot->transform());
                                  queue->transform()->AddChild(std::move(slot));
                              }
                              auto hand = GameObject::New("Hand");
                              hand->transform()->localPosition({10, 10, 0});
                              tutorial->hand(hand->transform());
                              // Board, queue and hand must be added in this order: Slot() finds
                              // the queue as child 1, and the timeline test finds the hand as
                              // child 2.
                              root->transform()->AddChild(std::move(board));
                              root->transform()->AddChild(std::move(queue));
                              root->transform()->AddChild(std::move(hand));
                              tutorial->handMoveDuration(kMove);
                              tutorial->handClickDelay(kClick);
                              tutorial->handMoveDelay(kDelay);
                              return root;
                          }};
};

TEST_F(TutorialTest, OpensOnEveryStartOfTheFirstLevelOnly) {
    QorFramework::Popup* first = Start(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponent<Game::Tutorial>(), nullptr);
    engine->StepSeconds(0.3);
    first->Close();
    engine->StepSeconds(0.5);
    EXPECT_EQ(TopPopup(), nullptr);
    // A replay after a loss.
    EXPECT_NE(Start(0), nullptr);
    engine->StepSeconds(0.3);
    TopPopup()->CloseForced();
    // The closed popup must be gone by now; otherwise TopPopup() would still return it for the
    // levels below.
    engine->StepSeconds(0.5);
    // Won: level index 1 and on.
    EXPECT_EQ(Start(1), nullptr);
    EXPECT_EQ(Start(7), nullptr);
}

// The demonstration draws at a lower rate; closing the popup, or its going away, gives the game
// its own rate back.
TEST_F(TutorialTest, TheDemonstrationLowersTheFrameRateUntilThePopupCloses) {
    struct Ending {
        const char* name;
        void (*end)(QorFramework::Popup&);
    };
    const Ending endings[] = {
        {"closed", [](QorFramework::Popup& p) { p.Close(); }},
        {"closed at once", [](QorFramework::Popup& p) { p.CloseForced(); }},
        {"destroyed", [](QorFramework::Popup& p) { GameObject::Destroy(p.gameObject()); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        // Set afresh for each ending, so that the 60 expected below is the rate this round started
        // with.
        Engine::Application::targetFrameRate(60);
        ASSERT_NE(OpenedTutorial(), nullptr);
        EXPECT_EQ(Engine::Application::targetFrameRate(), Game::Tutorial::kFrameRate);
        e.end(*TopPopup());
        // Straight away: the popup's closing is drawn at the game's own rate.
        engine->Step();
        EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
        engine->StepSeconds(0.5);
        EXPECT_EQ(TopPopup(), nullptr);
    }
}

TEST_F(TutorialTest, SixStonesPlayTwoTriplesAndTheLoopStartsAgain) {
    Game::Tutorial* tutorial = OpenedTutorial();
    ASSERT_NE(tutorial, nullptr);
    const float move = FactoryConfig::stoneAnimationMoveDuration();
    const float score = FactoryConfig::stoneAnimationScoreDuration();
    const float gap = FactoryConfig::stoneAnimationScoreDelayBetween();
    const float step = kMove + kClick + kDelay;  // one stone per step of the hand
    // The tap comes after i + 1 moves and clicks with i waits between them: for i = 2 that is 3 *
    // 0.7 + 2 * 0.3 = 2.7 s.
    auto tapOf = [&](int i) { return (i + 1) * (kMove + kClick) + i * kDelay; };
    // The last stone's vanishing ends after the hand's last wait.
    const float last = tapOf(5) + move + 2 * gap + score;
    // The length expected below holds only when the last vanishing outlasts the hand, whose sixth
    // wait ends at 6 s; with shorter factory durations the hand would decide it instead.
    ASSERT_GT(last, 6 * step);
    EXPECT_NEAR(tutorial->sequence()->Duration(false), last + 1, 1e-4f);

    std::vector<Vector3> starts;
    for (int i = 0; i < 6; ++i) starts.push_back(Stone(i)->position());
    // 0.5 + 0.1 = 0.6 s, halfway through the click: the hand has arrived and the stone has not
    // left.
    At(kMove + kClick / 2);
    Transform* hand = TopPopup()->transform()->GetChild(2);
    EXPECT_NEAR((hand->position() - starts[0]).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((Stone(0)->position() - starts[0]).magnitude(), 0, 1e-3f)
        << "the stone waits while the hand rests on it";
    At(tapOf(0) + 1 / 60.0);
    EXPECT_EQ(Stone(0)->GetSiblingIndex(), 5) << "drawn above the others while it flies";
    At(tapOf(0) + move + 1 / 60.0);
    EXPECT_NEAR((Stone(0)->position() - Slot(0)).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(Stone(0)->localScale().x, 0.8f, 1e-4f);
    EXPECT_EQ(Stone(0)->GetSiblingIndex(), 0);

    // The third stone completes the first triple: they vanish one after another.
    At(tapOf(2) + move + score + 1 / 60.0);
    EXPECT_NEAR(Stone(0)->localScale().x, 0, 1e-4f);
    EXPECT_GT(Stone(2)->localScale().x, 0);
    EXPECT_NEAR(Stone(3)->localScale().x, 1, 1e-4f);
    At(tapOf(2) + move + 2 * gap + score + 1 / 60.0);
    EXPECT_NEAR(Stone(2)->localScale().x, 0, 1e-4f);
    // The first triple has left the queue by now, so the sixth stone lands in slot 2 as the third
    // one did.
    At(tapOf(5) + move + 1 / 60.0);
    EXPECT_NEAR((Stone(5)->position() - Slot(2)).magnitude(), 0, 1e-3f);
    At(last + 0.5);
    EXPECT_NEAR(Stone(5)->localScale().x, 0, 1e-4f) << "the second pause before the loop";

    // A second later everything is back where it started.
    At(last + 1 + 2 / 60.0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR((Stone(i)->position() - starts[i]).magnitude(), 0, 1e-3f) << i;
        EXPECT_NEAR(Stone(i)->localScale().x, 1, 1e-4f) << i;
    }
    EXPECT_TRUE(tutorial->sequence()->IsActive());
}

}  // namespace
