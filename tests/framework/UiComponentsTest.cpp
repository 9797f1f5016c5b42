/*
 * Tests small UI components by driving real pointer input and frames through the engine, then
 * reading back click counts, scales, anchors or log lines. Most tests place an object on the
 * canvas in a 200 by 200 square from (50, 50), press at its centre or far outside it, and step the
 * engine where a change takes time. Time scale, screen and headless state are shared by the whole
 * process, so tests set them before the step that reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QorUiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"
#include "framework/Runtime/Ultilities/UI/UIButtonOpenURL.h"
#include "framework/Runtime/Ultilities/UI/UIGraphicScale.h"
#include "framework/Runtime/Ultilities/UI/UISafeArea.h"
#include "framework/Runtime/Ultilities/UI/UITextBase.h"

using namespace QorFramework;
using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;

namespace {

// Counts calls of the protected click hook. The count can rise only if the base class connects the
// button's click to the virtual method.
class CountingButton : public UIButtonBase {
public:
    int clicks = 0;

protected:
    void Button_OnClick() override { ++clicks; }
};

class UiComponentsTest : public QorTests::QorUiFixture {
protected:
    // The centre of the square from 50 to 250 on both axes that the pressable objects cover; the
    // other point lies well beyond its edge.
    static constexpr Vector2 kInside{150, 150};
    static constexpr Vector2 kOutside{600, 600};
};

// The button sits on the component's own object or on a child; either way the template is
// brought to life whole, as copies are in the game.
struct ButtonCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool onChild;
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class UIButtonBaseClicks : public UiComponentsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(UIButtonBaseClicks, ReachTheSubclassOverride) {
    const bool onChild = GetParam().onChild;
    Engine::Prefab prefab{"ButtonTemplate", [onChild] {
                              auto root = GameObject::New("Root", true);
                              root->rectTransform()->sizeDelta({200, 200});
                              // Points at whichever object carries the image and button. The
                              // object itself stays owned by the root or by its parent.
                              GameObject* holder = root.get();
                              if (onChild)
                                  holder = root->transform()->AddChild(GameObject::New("Child", true));
                              holder->rectTransform()->sizeDelta({200, 200});
                              holder->AddComponent<Engine::Image>();
                              holder->AddComponent<Engine::Button>();
                              // The counting component sits on the root in both cases, so in the
                              // child case it has to find the button below itself.
                              root->AddComponent<CountingButton>();
                              return root;
                          }};
    GameObject* go = Engine::Instantiate(prefab, canvas->transform());
    Engine::RectTransform* rt = go->rectTransform();
    // Anchors and pivot at zero make the anchored position the corner of the square, so it spans
    // 50 to 250 and contains the inside point.
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->anchoredPosition({50, 50});
    auto* counting = go->GetComponent<CountingButton>();
    ASSERT_NE(counting->button(), nullptr);
    EXPECT_EQ(counting->button()->gameObject()->name(), onChild ? "Child" : "Root");

    for (int i = 0; i < 2; ++i) {
        Down(kInside);
        Up(kInside);
    }
    // A press that is released elsewhere is no click, so the count stays at the two full clicks
    // before it.
    Down(kInside);
    Up(kOutside);
    EXPECT_EQ(counting->clicks, 2);

    Engine::Object::Destroy(go);
    engine->Step();
}

INSTANTIATE_TEST_SUITE_P(UIButtonBase, UIButtonBaseClicks,
                         ::testing::Values(ButtonCase{"OnItsObject", false}, ButtonCase{"OnAChild", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiComponentsTest, OpenUrlButtonHandsItsAddressToThePlatform) {
    // The test finds the address in the log, so the level must let informational lines through.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
    const bool wasHeadless = Engine::Application::isHeadless();
    // In headless mode the address is logged. The old value is put back after the click because
    // the flag outlives this test.
    Engine::Application::isHeadless(true);
    GameObject* go = Place("Link", canvas->transform(), Rect{50, 50, 200, 200});
    go->AddComponent<Engine::Image>();
    go->AddComponent<Engine::Button>();
    go->AddComponent<UIButtonOpenURL>()->strURL("https://example.org/trio");
    Down(kInside);
    Up(kInside);
    Engine::Application::isHeadless(wasHeadless);
    EXPECT_TRUE(Logged("https://example.org/trio"));
}

TEST_F(UiComponentsTest, TextBaseFindsTheTextOnItsObject) {
    GameObject* go = Place("Label", canvas->transform(), Rect{0, 0, 100, 40});
    auto* text = go->AddComponent<Engine::Text>();
    auto* base = go->AddComponent<UITextBase>();
    EXPECT_EQ(base->text(), text);
}

// The object has an image but no Button, so the component under test handles the presses itself.
class UIGraphicScaleTest : public UiComponentsTest {
protected:
    UIGraphicScaleTest() {
        GameObject* go = Place("Pressable", canvas->transform(), Rect{50, 50, 200, 200});
        go->AddComponent<Engine::Image>();
        scale = go->AddComponent<UIGraphicScale>();
        target = go->transform();
    }
    float Scale() const { return target->localScale().x; }

    UIGraphicScale* scale = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(UIGraphicScaleTest, PressShrinksOnRealTimeWhileTheGameIsPaused) {
    // With game time stopped, a tween on scaled time would never move; the shrink below therefore
    // has to follow real time.
    Engine::Time::timeScale(0);
    Down(kInside);
    // The shrink starts on the frame after the press: the press frame's time had already passed.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    engine->Step();
    EXPECT_LT(Scale(), 1.0f);
    // One frame leaves the scale between rest and the pressed size of 0.9, so it is animated, not
    // set at once.
    EXPECT_GT(Scale(), 0.9f);
    engine->StepSeconds(0.1);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    EXPECT_NEAR(target->localScale().y, 0.9f, 1e-4f);

    Up(kInside);
    engine->StepSeconds(0.1);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_FALSE(scale->isDown());
    Engine::Time::timeScale(1);
}

TEST_F(UIGraphicScaleTest, DraggingOffAndOnWhilePressedGrowsAndShrinksAgain) {
    Down(kInside);
    engine->StepSeconds(0.2);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    // Leaving the object counts as letting go for the scale even though the pointer is still down,
    // and coming back counts as pressing again.
    Move(kOutside);
    engine->StepSeconds(0.2);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    Move(kInside);
    engine->StepSeconds(0.2);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    Up(kOutside);
    engine->StepSeconds(0.2);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(UIGraphicScaleTest, DisablingMidPressSnapsBackAndTheNextPressStartsAfresh) {
    Down(kInside);
    engine->StepSeconds(0.04);
    // Makes sure the shrink is really under way; otherwise the snap back below would prove
    // nothing.
    ASSERT_LT(Scale(), 0.99f);
    scale->enabled(false);
    // Disabling restores the full size within the call. The wait that follows shows that no
    // leftover tween shrinks it again.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    engine->StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // This release comes while the component is disabled, so enabling must not bring back the old
    // press.
    Up(kInside);

    scale->enabled(true);
    Down(kInside);
    engine->StepSeconds(0.2);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
}

class UISafeAreaTest : public UiComponentsTest {
protected:
    UISafeAreaTest() {
        go = Place("Safe", canvas->transform(), Rect{0, 0, 10, 10});
        // Inactive before the component is added, so it first runs when a test activates the
        // object, after that test has set the screen and the options.
        go->SetActive(false);
        area = go->AddComponent<UISafeArea>();
        rt = go->rectTransform();
    }
    void ExpectAnchors(Vector2 min, Vector2 max) {
        EXPECT_NEAR(rt->anchorMin().x, min.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMin().y, min.y, 1e-5f);
        EXPECT_NEAR(rt->anchorMax().x, max.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMax().y, max.y, 1e-5f);
    }

    GameObject* go = nullptr;
    UISafeArea* area = nullptr;
    Engine::RectTransform* rt = nullptr;
};

TEST_F(UISafeAreaTest, FitsBothAxesOrOnlyTheOnesItConformsTo) {
    Engine::Screen::safeArea(Rect{108, 96, 864, 1728});
    go->SetActive(true);
    // Each anchor is the safe area's edge divided by the screen's size of 1080 by 1920: 108 / 1080
    // = 0.1, (108 + 864) / 1080 = 0.9, 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
    ExpectAnchors({0.1f, 0.05f}, {0.9f, 0.95f});

    go->SetActive(false);
    area->conformY(false);
    Engine::Screen::safeArea(Rect{54, 96, 972, 1728});
    go->SetActive(true);
    // The x axis follows the new area, 54 / 1080 = 0.05, while the axis that does not conform
    // spans the whole screen.
    ExpectAnchors({0.05f, 0}, {0.95f, 1});
}

TEST_F(UISafeAreaTest, LeavesTheAnchorsAloneWhenNothingAboutTheScreenChanged) {
    area->refreshOnUpdate(true);
    Engine::Screen::safeArea(Rect{108, 96, 864, 1728});
    go->SetActive(true);
    // A marker: if the component wrote its anchors again without a change, this would go back to
    // 0.1 and 0.05.
    rt->anchorMin({0.3f, 0.3f});
    engine->Step(2);
    ExpectAnchors({0.3f, 0.3f}, {0.9f, 0.95f});

    Engine::Screen::safeArea(Rect{0, 96, 1080, 1728});
    engine->Step();
    ExpectAnchors({0, 0.05f}, {1, 0.95f});
}

TEST_F(UISafeAreaTest, NegativeAnchorsAndEmptyScreensChangeNothing) {
    rt->anchorMin({0.2f, 0.2f});
    rt->anchorMax({0.8f, 0.8f});
    area->refreshOnUpdate(true);
    // The left edge gives -20 / 1080, below zero. One negative anchor discards the whole result,
    // the valid ones included.
    Engine::Screen::safeArea(Rect{-20, 0, 1080, 1920});
    go->SetActive(true);
    ExpectAnchors({0.2f, 0.2f}, {0.8f, 0.8f});

    // A zero size can't be divided by, so the anchors must keep their last values.
    Engine::Screen::size({0, 0});
    Engine::Screen::safeArea(Rect{0, 0, 0, 0});
    engine->Step();
    ExpectAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
}

}  // namespace
