/*
 * Steps a UIGroup through its show and hide and checks where the child panel stands, how opaque it
 * is and which completion callbacks have run. A test adds its items first, then calls Show or
 * Hide, then steps frames. An item's offset is added to the panel's rest value to give the point
 * the show starts from and the hide returns to. Callbacks append their names to one shared list,
 * so a test sees which ones ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemCanvasGroup.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItemRectTransform.h"

using namespace QorFramework;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class UIGroupTest : public QorTests::PresentFixture {
protected:
    // The engine goes first, while the recorded names still exist: callbacks made by Record write
    // into that list through this fixture.
    ~UIGroupTest() override { engine.reset(); }

    // A group (0.3 s show, 0.2 s hide) with a CanvasGroup, and a child panel at (100, 50).
    UIGroupTest() {
        GameObject* go = GameObject::Create("Group", canvas->transform(), true);
        go->AddComponent<Engine::CanvasGroup>();
        group = go->AddComponent<UIGroup>();
        panel = GameObject::Create("Panel", go->transform(), true)->rectTransform();
        panel->anchoredPosition({100, 50});
    }

    // Duration and insert time are fractions of the show, not seconds: 0.5 and 0.5 in a 0.3 s show
    // mean 0.15 to 0.3 s. The defaults span the whole show. Linear easing lets the tests work out
    // midway values by proportion.
    UIGroupItemRectTransform* AddMove(Vector3 offset, float duration = 1, float insertTime = 0) {
        auto* item = panel->gameObject()->AddComponent<UIGroupItemRectTransform>();
        item->position(offset);
        item->duration(duration);
        item->insertTime(insertTime);
        item->ease(Engine::Ease::Linear);
        group->items().push_back(item);
        return item;
    }

    // Returns the panel's own CanvasGroup, not the one on the group object, so the alpha a test
    // reads is the one the item fades from 0 to 1.
    Engine::CanvasGroup* AddFade() {
        auto* fade = panel->gameObject()->AddComponent<UIGroupItemCanvasGroup>();
        auto* faded = panel->gameObject()->AddComponent<Engine::CanvasGroup>();
        fade->ease(Engine::Ease::Linear);
        group->items().push_back(fade);
        return faded;
    }

    // The callback keeps the bare pointer, so pass a string literal or other text that outlives
    // the group's timeline.
    std::function<void()> Record(const char* what) {
        return [this, what] { done.push_back(what); };
    }

    UIGroup* group = nullptr;
    Engine::RectTransform* panel = nullptr;
    std::vector<std::string> done;
};

TEST_F(UIGroupTest, AnItemRunsInItsWindowOfTheShowAndTheHideRunsItBackFaster) {
    AddMove({0, -200, 0}, 0.5f, 0.5f);
    group->Show(Record("shown"));
    // The window is 0.15 to 0.3 s: until then the panel waits at its offset.
    Step(QorTests::PresentFixture::FramesFor(0.15) - 1);
    // Rest y 50 plus the offset of -200.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -150);
    // Takes the total to the frames for 0.225 s, the middle of the item's window; the frame held
    // back above is added again here.
    Step(QorTests::PresentFixture::FramesFor(0.225) - QorTests::PresentFixture::FramesFor(0.15) + 1);
    EXPECT_GT(panel->anchoredPosition().y, -150);
    EXPECT_LT(panel->anchoredPosition().y, 50);
    EXPECT_TRUE(done.empty());
    Step(QorTests::PresentFixture::FramesFor(0.3) - QorTests::PresentFixture::FramesFor(0.225));
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 50);
    EXPECT_EQ(done, std::vector<std::string>{"shown"});
    EXPECT_TRUE(group->canvasGroup()->interactable());

    // 1.5 times the speed: the whole timeline goes back in 0.2 s.
    group->Hide(Record("hidden"));
    // Input is cut off by the call itself, before a frame has run, and comes back only once a show
    // completes.
    EXPECT_FALSE(group->canvasGroup()->interactable());
    EXPECT_EQ(FramesUntil([&] { return !group->gameObject()->activeSelf(); }), FramesFor(0.2));
    EXPECT_EQ(done, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -150);
}

TEST_F(UIGroupTest, AGroupWithoutItemsStillCompletesBothWays) {
    group->Show(Record("shown"));
    // An empty timeline still gets a tiny length instead of zero. It is shorter than a frame, so
    // one Step finishes either direction and its callback runs.
    EXPECT_NEAR(group->sequence()->Duration(), 0.01, 1e-6);
    Step();
    group->Hide(Record("hidden"));
    Step();
    EXPECT_EQ(done, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FALSE(group->gameObject()->activeSelf());
}

TEST_F(UIGroupTest, ARectangleItemMakesOnlyTheTweensOfItsOffsets) {
    panel->localScale({1.5f, 2, 1});
    panel->sizeDelta({120, 80});
    AddMove({0, -200, 0});
    group->Show();
    Step();
    // One frame in, the panel is still close to its start at -150, which proves that the show
    // began from the offset.
    EXPECT_LT(panel->anchoredPosition().y, -100);
    Step(FramesFor(0.3));
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 50);
    // A scale tween would have made the scale uniform; a size tween would have touched the size.
    EXPECT_FLOAT_EQ(panel->localScale().y, 2);
    EXPECT_FLOAT_EQ(panel->sizeDelta().x, 120);
    EXPECT_FLOAT_EQ(panel->localEulerAngles().z, 0);
}

TEST_F(UIGroupTest, EveryOffsetComesBackToTheRestValues) {
    panel->localScale({2, 3, 1});
    panel->sizeDelta({120, 80});
    auto* item = AddMove({10, 20, 0});
    item->scale({-1, -1, 0});
    item->rotate({0, 0, 720});
    item->size({30, -10});
    group->Show();
    Step();
    // The angle starts at rest plus 720 and is read back unwrapped, not as 0. The margins here
    // leave room for the one frame already played. The x scale starts at 2 - 1 = 1.
    EXPECT_NEAR(panel->localEulerAngles().z, 720, 50);
    EXPECT_NEAR(panel->localScale().x, 1, 0.1f);
    Step(FramesFor(0.15) - 1);
    // The full way round: halfway through, 360 degrees are left.
    EXPECT_NEAR(panel->localEulerAngles().z, 360, 20);
    Step(FramesFor(0.3));
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, 80);
    EXPECT_NEAR(panel->localEulerAngles().z, 0, 1e-3f);
    // The scale ends uniform, at the rest scale's x.
    EXPECT_FLOAT_EQ(panel->localScale().x, 2);
    EXPECT_FLOAT_EQ(panel->localScale().y, 2);
}

// Neither form of Hide runs its callback when the group is already inactive, and no timeline is
// built, so a caller can't count on the completion here.
TEST_F(UIGroupTest, AHideOfAnInactiveGroupDoesNothing) {
    group->gameObject()->SetActive(false);
    group->Hide(Record("hidden"));
    group->Hide(Record("hidden at once"), true);
    Step(FramesFor(0.3));
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(group->sequence(), nullptr);
}

TEST_F(UIGroupTest, TurningAroundMidwayRunsOnlyTheCompletionOfTheDirectionThatFinishes) {
    Engine::CanvasGroup* faded = AddFade();
    group->Show(Record("shown"));
    Step(FramesFor(0.15));
    const float halfway = faded->alpha();
    EXPECT_NEAR(halfway, 0.5f, 0.06f);

    // Back from where it stands: at 1.5 times the speed, half the timeline takes 0.1 s.
    group->Hide(Record("hidden"));
    Step();
    EXPECT_LT(faded->alpha(), halfway);
    // The lower bound shows that the hide continues from the current alpha and does not jump to
    // the end.
    EXPECT_GT(faded->alpha(), 0.3f);
    // Showing again in the middle of the hide drops the pending "hidden" callback, just as that
    // Hide dropped "shown".
    group->Show(Record("shown again"));
    EXPECT_TRUE(group->gameObject()->activeSelf());
    Step(FramesFor(0.15) + 1);
    EXPECT_FLOAT_EQ(faded->alpha(), 1);
    EXPECT_EQ(done, std::vector<std::string>{"shown again"});

    group->Hide(Record("hidden"));
    Step(2);
    group->Hide(Record("hidden, asked twice"));
    // A second Hide replaces the callback but does not restart the motion: the two frames already
    // played still count.
    EXPECT_EQ(FramesUntil([&] { return !group->gameObject()->activeSelf(); }), FramesFor(0.2) - 2);
    EXPECT_EQ(done, (std::vector<std::string>{"shown again", "hidden, asked twice"}));
}

TEST_F(UIGroupTest, AnImmediateHideRewindsSoTheNextShowPlaysAgain) {
    Engine::CanvasGroup* faded = AddFade();
    group->Show();
    Step(FramesFor(0.3));
    EXPECT_FLOAT_EQ(faded->alpha(), 1);

    group->Hide(Record("hidden"), true);
    // No frame has run since the call, so an immediate Hide completes inside it.
    EXPECT_EQ(done, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(group->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(faded->alpha(), 0);

    group->Show(Record("shown"));
    Step();
    EXPECT_LT(faded->alpha(), 0.2f);
    // One frame of the new show is already played, hence one fewer. The list reaches two because
    // "hidden" is its first entry.
    EXPECT_EQ(FramesUntil([&] { return done.size() == 2; }), FramesFor(0.3) - 1);
    EXPECT_FLOAT_EQ(faded->alpha(), 1);
}

TEST_F(UIGroupTest, AnImmediateHideBeforeTheFirstShowLeavesTheRestValuesToTheShow) {
    Engine::CanvasGroup* faded = AddFade();
    AddMove({0, -200, 0});
    // No timeline exists yet at this point. The hide must not leave the panel at its offset, or
    // the following Show would take -150 as the rest position and never end at 50.
    group->Hide(nullptr, true);
    group->Show();
    Step();
    EXPECT_LT(faded->alpha(), 0.2f);
    EXPECT_LT(panel->anchoredPosition().y, -100);
    Step(FramesFor(0.3));
    EXPECT_FLOAT_EQ(faded->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 50);
}

TEST_F(UIGroupTest, AnItemWhoseTargetIsDestroyedDoesNotStallTheGroup) {
    AddFade();
    GameObject* other = GameObject::Create("Other", group->transform(), true);
    auto* lost = other->AddComponent<UIGroupItemRectTransform>();
    lost->position({0, -50, 0});
    group->items().push_back(lost);
    group->Show();
    Step(FramesFor(0.3));
    // The item goes after the show has built its timeline, and the group's list is left as it was.
    // The hide must still finish in its usual 0.2 s, since its completion is what deactivates the
    // group.
    Engine::Object::Destroy(other);
    Step();
    group->Hide(Record("hidden"));
    EXPECT_EQ(FramesUntil([&] { return !done.empty(); }), FramesFor(0.2));
    EXPECT_FALSE(group->gameObject()->activeSelf());
}

TEST_F(UIGroupTest, TheTimelineRunsOnScaledTimeAndStopsWithTheGroup) {
    Engine::CanvasGroup* faded = AddFade();
    Engine::Time::timeScale(0);
    group->Show(Record("shown"));
    Step(FramesFor(0.3));
    EXPECT_TRUE(done.empty());
    Engine::Time::timeScale(1);
    Step(FramesFor(0.15));
    // Held weakly so that the test itself does not keep the timeline alive. After the group is
    // destroyed it may be freed or merely inactive; either way "shown" must not run.
    std::weak_ptr<Engine::Sequence> sequence = group->sequence();
    Engine::Object::Destroy(group->gameObject());
    Step(FramesFor(0.3));
    EXPECT_TRUE(done.empty());
    auto held = sequence.lock();
    EXPECT_TRUE(!held || !held->IsActive());
    (void)faded;
}

}  // namespace
