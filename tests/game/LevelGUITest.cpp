/*
 * Drives the level screen through a level's start, its result and the back button, and checks when
 * the controls are visible and when they accept input. The fixture builds the screen in code and
 * keeps raw pointers to its parts. Tests then post level events or click, and step the engine by
 * set amounts of time to look at the state before and after each delay.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelTestSupport.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemCanvasGroup.h"
#include "game/Data/DataLevel.h"
#include "game/Logic/Level/LevelGUI.h"
#include "game/Logic/Level/LevelGUIShowCondition.h"
#include "game/Logic/Level/LevelText.h"

namespace {

using Engine::GameObject;
using Game::DataLevel;
using QorFramework::StaticBus;

// The level screen: LevelGUI and its show conditions on the screen's object, the controls (back
// button, title, a booster row shown from level 5) in a UI group below it.
class LevelGUITest : public GameTests::LevelFixture {
protected:
    LevelGUITest() {
        Engine::Prefab screen{
            "LevelScreen", [this] {
                // Runs when the prefab is instantiated below and stores the pointers the tests
                // use; the scene owns the objects. `controls` must be fully wired before it is
                // moved into the root.
                auto root = GameObject::New("LevelScreen", true);
                auto controls = GameObject::New("Controls", true);
                controls->AddComponent<Engine::CanvasGroup>();
                group = controls->AddComponent<QorFramework::UIGroup>();
                group->items().emplace_back(controls->AddComponent<QorFramework::UIGroupItemCanvasGroup>());
                back = Child<Engine::Button>(*controls, "Back");
                title = Child<Engine::Text>(*controls, "Title");
                title->gameObject()->AddComponent<Game::LevelText>();
                late = Child<Engine::CanvasGroup>(*controls, "FromLevel5")->gameObject();
                root->transform()->AddChild(std::move(controls));
                // Thresholds are level numbers counted from 1, while DataLevel::index counts from
                // 0, so the entry with 5 first shows at index 4.
                root->AddComponent<Game::LevelGUIShowCondition>()->conditions() = {{late, 5},
                                                                                   {title->gameObject(), 1}};
                auto* gui = root->AddComponent<Game::LevelGUI>();
                gui->uiGroup(group);
                gui->btnBack(back);
                return root;
            }};
        Engine::Instantiate(screen, canvas->transform());
        engine->Step();
    }
    void Start(int index) {
        // The index is set before the event is posted, so that whatever reacts to the event reads
        // the new level.
        DataLevel::index(index);
        StaticBus<Game::EventLevelStart>::Post();
    }
    // Stays true while the group is still hiding; the object is deactivated at the end.
    bool Shown() const { return group->gameObject()->activeSelf(); }
    bool Interactable() const { return group->canvasGroup()->interactable(); }

    QorFramework::UIGroup* group = nullptr;
    Engine::Button* back = nullptr;
    Engine::Text* title = nullptr;
    GameObject* late = nullptr;
};

TEST_F(LevelGUITest, HiddenUntilALevelStartsThenShownWithItsLevel) {
    EXPECT_FALSE(Shown());
    struct Case {
        int index;
        bool late;
    };
    // Indices 3 and 4 lie on either side of the level 5 threshold. Going back to 0 checks that the
    // late row is hidden again and not just revealed once.
    for (Case c : {Case{3, false}, Case{4, true}, Case{0, false}, Case{11, true}}) {
        SCOPED_TRACE("level index " + std::to_string(c.index));
        Start(c.index);
        engine->StepSeconds(0.5);
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(Interactable());
        EXPECT_EQ(late->activeSelf(), c.late);
        EXPECT_TRUE(title->gameObject()->activeSelf());
        // Each showing writes the level anew.
        group->Hide(nullptr, true);
        Start(c.index);
        // Read without stepping a frame, so the title has to be written during the start event
        // itself.
        EXPECT_EQ(title->text(), "Level " + std::to_string(c.index + 1));
        engine->StepSeconds(0.5);
    }
}

TEST_F(LevelGUITest, TheResultFreezesTheControlsAtOnceAndHidesThemHalfASecondLater) {
    for (bool isWin : {true, false}) {
        SCOPED_TRACE(isWin ? "win" : "loss");
        Start(2);
        engine->StepSeconds(0.5);
        StaticBus<Game::EventLevelResult>::Post(Game::EventLevelResult(isWin));
        // No frame passes between the event and these checks, so the freeze must happen inside the
        // post.
        EXPECT_FALSE(Interactable());
        EXPECT_FALSE(back->IsInteractable());
        // At 0.45 s the delay is still running. The next step reaches 0.8 s, past the 0.7 s that
        // delay and hide take together.
        engine->StepSeconds(0.45);
        EXPECT_TRUE(Shown());
        // Half a second, then the hide's own 0.2 s.
        engine->StepSeconds(0.35);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(LevelGUITest, BackHidesTheControlsAndOnlyThenGoesHome) {
    Start(6);
    engine->StepSeconds(0.5);
    Click(back);
    engine->Step();
    // One frame after the click the hide is under way and going home must still wait for it; the
    // 0.3 s below outlast the hide.
    EXPECT_EQ(homeStarts, 0);
    EXPECT_TRUE(Shown());
    engine->StepSeconds(0.3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(homeStarts, 1);
    // Leaving a level is neither a win nor a loss: no result is posted, the index stays at 6 and
    // no level data is written to disk.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(DataLevel::index(), 6);
    EXPECT_FALSE(std::filesystem::exists(data.path + "/QorFramework/Game.DataLevel"));
}

}  // namespace
