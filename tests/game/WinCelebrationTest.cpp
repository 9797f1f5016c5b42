/*
 * Wins a level through LevelResult and follows the win popup's celebration on the stepped clock:
 * panels appear one after another, the wisdom counts up, the stage bar moves, and then the
 * next-level button comes, or the reward popup opens first when a stage is finished. Win() must
 * run first, since it fills `popup` and sets frame zero for At(), which then takes rising times.
 * Parts are looked up by name inside that win popup, so the lookups keep working while the reward
 * popup lies on top.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelTestSupport.h"
#include "StoredRecord.h"
#include "engine/ui/Image.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"
#include "game/Data/DataPlayer.h"
#include "game/Logic/Level/Result/LevelResult.h"
#include "game/Logic/Level/Result/LevelResultWinAnimation.h"
#include "game/Logic/Level/Result/LevelResultWinReward.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Game::DataLevel;
using Game::DataPlayer;
using QorFramework::StaticBus;

// A win (through LevelResult, with no delay) opens a small win popup carrying the celebration:
// the three panels, the next-level button, the two numbers and the bar; the reward popup has the
// count and its claim button.
class WinCelebrationTest : public GameTests::LevelFixture {
protected:
    // Wins level `index` with the reward stages given (a JSON list of completeCounts and amounts).
    void Win(int index, const std::string& stages, int wisdom = 100) {
        WriteAsset("FactoryLevel",
                   R"({"_configs": ["levels/first.json"], "_rewardConfigs": )" + stages + "}");
        // Made once per test: the loop over several levels calls Win() again, and a second
        // LevelResult would answer the same event.
        if (!result) result = GameObject::Create("LevelResult")->AddComponent<Game::LevelResult>();
        StaticBus<Game::EventLevelStart>::Post();
        result->delay(0);
        result->popupWin(&_win);
        engine->Step();
        DataLevel::index(index);
        DataPlayer::wisdom(wisdom);
        StaticBus<Game::EventLevelResult>::Post(Game::EventLevelResult(true));
        engine->Step();
        popup = TopPopup();
        ASSERT_NE(popup, nullptr);
        animation = popup->GetComponent<Game::LevelResultWinAnimation>();
        ASSERT_NE(animation, nullptr);
        // The timeline made in this frame's update starts with the next one.
        engine->Step();
        frames = 0;
    }
    // Runs the clock on to `seconds` after the celebration started.
    void At(double seconds) {
        // Rounds to the nearest frame and steps only what is missing: 0.45 s is frame 27, and 0.92
        // s after it is frame 55, so 28 steps.
        const int frame = static_cast<int>(seconds * 60 + 0.5);
        engine->Step(frame - frames);
        frames = frame;
    }
    // Searches the whole tree below the win popup, so a nested part such as Progress is found too;
    // a name that is missing fails the test and gives null.
    Transform* Part(const std::string& name) {
        for (Transform* t : popup->gameObject()->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name() == name) return t;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    float ScaleOf(const std::string& name) { return Part(name)->localScale().x; }
    std::string TextOf(const std::string& name) { return Part(name)->GetComponent<Engine::Text>()->text(); }
    float Fill() { return Part("Bar")->GetComponent<Engine::Image>()->fillAmount(); }
    float Alpha() { return popup->GetComponent<Engine::CanvasGroup>()->alpha(); }
    // Null while the win popup itself is on top, so the same call shows both that a reward has
    // opened and that it has gone.
    QorFramework::Popup* RewardPopup() {
        QorFramework::Popup* top = TopPopup();
        return top && top->GetComponent<Game::LevelResultWinReward>() ? top : nullptr;
    }

    QorFramework::Popup* popup = nullptr;
    Game::LevelResultWinAnimation* animation = nullptr;
    int frames = 0;
    Game::LevelResult* result = nullptr;

private:
    Engine::Prefab _reward{"Reward", [] {
                               auto root = PopupRoot("Reward");
                               Engine::Text* count = Child<Engine::Text>(*root, "Count");
                               Engine::Button* claim = Child<Engine::Button>(*root, "Claim");
                               auto* reward = root->AddComponent<Game::LevelResultWinReward>();
                               reward->txtRewardCount(count);
                               reward->btnClaim(claim);
                               return root;
                           }};
    Engine::Prefab _win{
        "Win", [this] {
            auto root = PopupRoot("Win");
            auto* animation = root->AddComponent<Game::LevelResultWinAnimation>();
            for (const char* name : {"Title", "Wisdom", "Reward"}) {
                Transform* panel = Child<Engine::CanvasGroup>(*root, name)->transform();
                panel->localScale({0, 0, 0});
            }
            // Title, Wisdom and Reward were added in that order, so they are children 0, 1 and 2;
            // a child put in front of them would shift these indices.
            Transform* title = root->transform()->GetChild(0);
            Transform* wisdom = root->transform()->GetChild(1);
            Transform* reward = root->transform()->GetChild(2);
            animation->title(title);
            animation->wisdom(wisdom);
            animation->reward(reward);
            animation->continueButton(Child<Engine::Button>(*root, "Continue")->transform());
            animation->txtWisdom(Child<Engine::Text>(*wisdom->gameObject(), "WisdomValue"));
            animation->txtRewardProgress(Child<Engine::Text>(*reward->gameObject(), "Progress"));
            auto* bar = Child<Engine::Image>(*reward->gameObject(), "Bar");
            bar->type(Engine::Image::Type::Filled);
            animation->imgRewardProgress(bar);
            animation->rewardPopup(&_reward);
            return root;
        }};
};

// The two stages span 3 + 5 = 8 levels and then repeat. Index 2 ends the first, index 3 begins the
// second at 0/5, and index 9 is 9 - 8 = 1, so it starts from 1/3 again.
constexpr char kStages[] = R"([{"_completeCount": 3, "_items": [{"_type": 0, "_amount": 150}]},
                               {"_completeCount": 5, "_items": [{"_type": 0, "_amount": 400}]}])";

TEST_F(WinCelebrationTest, PanelsPopInThenTheWisdomCountsAndTheBarMoves) {
    Win(0, kStages, 100);
    // The new total is already in the data when the popup shows, while the text still starts from
    // the old 100; the count runs from one to the other.
    const int wisdomEnd = DataPlayer::wisdom();
    EXPECT_EQ(TextOf("WisdomValue"), "100");
    EXPECT_EQ(TextOf("Progress"), "0/3");
    EXPECT_FLOAT_EQ(ScaleOf("Continue"), 0);

    At(0.45);
    EXPECT_FLOAT_EQ(ScaleOf("Title"), 0) << "waits _appearDelay";
    At(0.92);
    // Not equal rather than less than, so that a pop which goes beyond 1 before it settles passes
    // too.
    EXPECT_NE(ScaleOf("Title"), 1);
    At(0.98);
    EXPECT_FLOAT_EQ(ScaleOf("Title"), 1);
    EXPECT_NE(ScaleOf("Wisdom"), 1);
    At(1.53);
    EXPECT_FLOAT_EQ(ScaleOf("Wisdom"), 1);
    EXPECT_NE(ScaleOf("Reward"), 1);
    At(2.08);
    EXPECT_FLOAT_EQ(ScaleOf("Reward"), 1);

    At(2.22);
    EXPECT_EQ(TextOf("WisdomValue"), "100");
    // Midway through the count. The bounds below are strict, so neither a text that has not begun
    // nor one that jumped to the end passes.
    At(2.6);
    const int counting = std::stoi(TextOf("WisdomValue"));
    EXPECT_GT(counting, 100);
    EXPECT_LT(counting, wisdomEnd);
    EXPECT_GT(ScaleOf("Wisdom"), 1.2f);
    At(2.95);
    EXPECT_EQ(TextOf("WisdomValue"), std::to_string(wisdomEnd));
    EXPECT_NEAR(ScaleOf("Wisdom"), 1.5f, 0.03f);
    At(3.28);
    EXPECT_FLOAT_EQ(ScaleOf("Wisdom"), 1);

    At(3.33);
    EXPECT_NEAR(Fill(), 0, 1e-4f);
    EXPECT_EQ(TextOf("Progress"), "0/3");
    At(3.6);
    EXPECT_GT(Fill(), 0);
    At(3.88);
    EXPECT_NEAR(Fill(), 1 / 3.0f, 1e-4f);
    EXPECT_EQ(TextOf("Progress"), "1/3");
    EXPECT_EQ(RewardPopup(), nullptr);
    At(4.3);
    EXPECT_FLOAT_EQ(ScaleOf("Continue"), 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(WinCelebrationTest, ProgressWithinTheStagesOfTheCycle) {
    struct Case {
        int index;
        const char* before;
        const char* after;
        float fillBefore;
        float fill;
    };
    for (Case c : {Case{3, "0/5", "1/5", 0, 0.2f}, Case{1, "1/3", "2/3", 1 / 3.0f, 2 / 3.0f},
                   Case{9, "1/3", "2/3", 1 / 3.0f, 2 / 3.0f}}) {
        SCOPED_TRACE("level index " + std::to_string(c.index));
        Win(c.index, kStages);
        EXPECT_EQ(TextOf("Progress"), c.before);
        // The bar shows the stage so far from the start, through the wisdom's count.
        EXPECT_NEAR(Fill(), c.fillBefore, 1e-4f);
        At(2.6);
        EXPECT_NEAR(Fill(), c.fillBefore, 1e-4f);
        At(4);
        EXPECT_EQ(TextOf("Progress"), c.after);
        EXPECT_NEAR(Fill(), c.fill, 1e-4f);
        EXPECT_EQ(RewardPopup(), nullptr);
        // The popup has to be gone before the next round, where Win() takes the top popup as the
        // new one.
        popup->CloseForced();
        engine->StepSeconds(0.5);
    }
}

TEST_F(WinCelebrationTest, TheLastLevelOfAStageOpensTheRewardAndClaimingPaysIt) {
    Game::DataCurrency::coin().value(20);
    Win(2, kStages);
    EXPECT_EQ(TextOf("Progress"), "2/3");
    // 3.8 and 3.9 s bracket the moment the bar fills: the reward comes with the end of the bar's
    // move, not with its start.
    At(3.8);
    EXPECT_EQ(RewardPopup(), nullptr);
    At(3.9);
    QorFramework::Popup* reward = RewardPopup();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(TextOf("Progress"), "3/3");
    EXPECT_FLOAT_EQ(Fill(), 1);
    Engine::Text* count = reward->gameObject()->GetComponentInChildren<Engine::Text>();
    EXPECT_EQ(count->text(), "+150");
    At(4.3);
    EXPECT_FLOAT_EQ(Alpha(), 0) << "the win popup fades out behind the reward";
    EXPECT_FLOAT_EQ(ScaleOf("Continue"), 0);

    Click(reward->gameObject()->GetComponentInChildren<Engine::Button>());
    // Paid on the click itself, before another frame is stepped: 20 + 150 = 170.
    EXPECT_FLOAT_EQ(Game::DataCurrency::coin().value(), 170);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments. The value comes from the saved file, so a change made only in memory
    // would fail here.
    EXPECT_EQ((GameTests::Stored<float, Game::DataCurrency>("_coin")), 170.0f) << "saved with the reward";
    engine->StepSeconds(0.3);
    EXPECT_EQ(RewardPopup(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    engine->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(ScaleOf("Continue"), 1);
}

TEST_F(WinCelebrationTest, ARewardClosedWithoutClaimPaysNothingButTheButtonStillComes) {
    Game::DataCurrency::coin().value(20);
    // With a single stage of one level every win completes it, so index 4 goes from 0/1 to 1/1.
    Win(4, R"([{"_completeCount": 1, "_items": [{"_type": 0, "_amount": 60}]}])");
    EXPECT_EQ(TextOf("Progress"), "0/1");
    At(3.9);
    QorFramework::Popup* reward = RewardPopup();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(TextOf("Progress"), "1/1");
    EXPECT_FLOAT_EQ(Fill(), 1);
    At(4.2);
    reward->Close();
    engine->StepSeconds(0.8);
    EXPECT_FLOAT_EQ(Game::DataCurrency::coin().value(), 20);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(ScaleOf("Continue"), 1);
}

}  // namespace
