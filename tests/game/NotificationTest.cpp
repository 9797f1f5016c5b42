/*
 * Checks the short message shown over the game: how it animates, when it hides and how it is
 * reused. Push sets the text and starts the animation on one shared notification, which current()
 * then returns; the tests read its scale, position and opacity after stepping the engine. The
 * fixture first writes an asset naming the template, registers that template and creates the
 * canvas, since the first Push needs them all. Hiding switches the object off without destroying
 * it, so a later Push can bring the same one back.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Factory/FactoryPrefab.h"
#include "game/Logic/UI/UINotificationText.h"

using Game::UINotificationText;

namespace {

// The notification on a 1920-high canvas, from a small template of its own: a full-canvas root
// with its group and a panel anchored to the bottom edge.
class NotificationTest : public GameTests::GameFixture {
protected:
    NotificationTest() {
        // The name given for `_uiNotificationText` has to equal the prefab name in Note(), as that
        // is how the factory finds the template.
        WriteAsset("FactoryPrefab", R"({"_stone": "Stone", "_uiNotificationText": "TestNotification"})");
        Game::FactoryPrefab::Register(Note());
        canvas = Engine::GameObject::Create("Canvas", nullptr, true)->AddComponent<Engine::Canvas>();
        engine->Step();
    }

    // Relies on the panel being the root's first child and on its being created as a UI object,
    // since the cast is not checked. A notification must exist, so call it after a Push.
    Engine::RectTransform* panel() {
        return static_cast<Engine::RectTransform*>(UINotificationText::current()->transform()->GetChild(0));
    }
    // Opacity sits on the root's group while scale and position are on the panel, so the two
    // helpers look at different objects.
    float alpha() { return UINotificationText::current()->gameObject()->GetComponent<Engine::CanvasGroup>()->alpha(); }

    Engine::Canvas* canvas = nullptr;
    // Registered templates live for the run (the registry keeps their address).
    static const Engine::Prefab& Note() {
        // Made on the first call and shared by the tests that follow, so the registered address
        // stays the same.
        static const Engine::Prefab s_note{"TestNotification", [] {
                                               auto root = Engine::GameObject::New("Note", true);
                                               root->rectTransform()->anchorMin({0, 0});
                                               root->rectTransform()->anchorMax({1, 1});
                                               // With anchors spanning the parent, a zero size
                                               // delta makes the root as high as the canvas. The
                                               // rise is measured against this height.
                                               root->rectTransform()->sizeDelta({0, 0});
                                               root->AddComponent<Engine::CanvasGroup>();
                                               auto panel = Engine::GameObject::New("Panel", true);
                                               // Both anchors lie on the bottom edge, so the
                                               // panel's anchored y is its height above that edge.
                                               panel->rectTransform()->anchorMin({0.5f, 0});
                                               panel->rectTransform()->anchorMax({0.5f, 0});
                                               auto* text = panel->AddComponent<Engine::Text>();
                                               root->transform()->AddChild(std::move(panel));
                                               root->AddComponent<UINotificationText>()->txtMain(text);
                                               return root;
                                           }};
        return s_note;
    }
};

TEST_F(NotificationTest, GrowsRisesAndFadesOnRealTimeWhilePaused) {
    // Stops game time for the whole test; an animation on scaled time would never leave its first
    // frame.
    Engine::Time::timeScale(0);
    UINotificationText::Push("Not enough coin!");
    UINotificationText* shown = UINotificationText::current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform()->parent(), canvas->transform()) << "under the popup root";
    EXPECT_EQ(shown->txtMain()->text(), "Not enough coin!");
    const float height = static_cast<Engine::RectTransform*>(shown->transform())->rect().height;
    // With a height of zero the position check below would hold even for a panel that never rose.
    ASSERT_GT(height, 0);

    engine->StepSeconds(0.45);
    EXPECT_FLOAT_EQ(panel()->localScale().x, 1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    // On the 1920-high canvas the panel comes to rest at 1440.
    EXPECT_NEAR(panel()->anchoredPosition().y, height * 0.75f, 0.01f);
    engine->StepSeconds(0.8);  // 1.25 s: fading out
    EXPECT_GT(alpha(), 0);
    EXPECT_LT(alpha(), 1);
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    // The steps add up to 0.45 + 0.8 + 0.6 = 1.85 seconds, just past the end.
    engine->StepSeconds(0.6);  // past 1.8 s of real time
    EXPECT_FALSE(shown->gameObject()->activeSelf());
    Engine::Time::timeScale(1);
}

TEST_F(NotificationTest, ASecondPushRestartsTheSameNotification) {
    UINotificationText::Push("Unlock at level 5");
    UINotificationText* first = UINotificationText::current();
    engine->StepSeconds(0.3);
    // Another popup-root child drawn after it must not hide the next message.
    Engine::GameObject::Create("Later", canvas->transform(), true);
    UINotificationText::Push("Not enough coin!");
    EXPECT_EQ(UINotificationText::current(), first);
    EXPECT_EQ(first->txtMain()->text(), "Not enough coin!");
    // Later siblings are drawn on top, so Push has to move the notification behind the newly added
    // child in the order.
    EXPECT_EQ(first->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
    engine->Step();
    // One frame into the new run the panel is still tiny; an animation that simply went on would
    // be 0.3 seconds along.
    EXPECT_LT(panel()->localScale().x, 0.2f) << "the animation starts again";
    // By now more than 1.9 seconds have passed since the first push, so a timer that was not
    // restarted would have hidden the message.
    engine->StepSeconds(1.6);
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "1.8 s from the second push, not the first";
    engine->StepSeconds(0.3);
    EXPECT_FALSE(first->gameObject()->activeSelf());

    UINotificationText::Push("Again");
    EXPECT_EQ(UINotificationText::current(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(NotificationTest, ADestroyedNotificationIsMadeAgain) {
    UINotificationText::Push("One");
    Engine::Object::Destroy(UINotificationText::current()->gameObject());
    // Lets the destruction take effect, so the next Push has to notice that its old notification
    // is gone and not write to it.
    engine->Step();
    UINotificationText::Push("Two");
    ASSERT_NE(UINotificationText::current(), nullptr);
    EXPECT_EQ(UINotificationText::current()->txtMain()->text(), "Two");
    // Half a second in, the new notification is fully opaque, so it animates as well as holding
    // the text.
    engine->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(alpha(), 1);
}

}  // namespace
