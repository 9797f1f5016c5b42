#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace Engine;
using namespace UiTest;

namespace {

class ClickCounter {
public:
    void Button_OnClick() { ++clicks; }
    int clicks = 0;
};

// A button (an image with a Button) at 100..300 x 100..200, over a background image that fills
// the screen.
class ButtonFixture : public UiFixture {
public:
    ButtonFixture() {
        PlaceImage("background", canvas->transform(), {0, 0, 1080, 1920});
        image = PlaceImage("button", canvas->transform(), {100, 100, 200, 100});
        button = image->gameObject()->AddComponent<Button>();
        button->normalColor({1, 1, 1, 1});
        button->highlightedColor({0.9f, 0.9f, 0.9f, 1});
        button->pressedColor({0.5f, 0.5f, 0.5f, 1});
        button->disabledColor({0.2f, 0.2f, 0.2f, 0.5f});
        button->onClick.Add(&counter, &ClickCounter::Button_OnClick);
        engine.Step();
    }

    Image* image;
    Button* button;
    ClickCounter counter;
    const Vector2 on{200, 150};
    const Vector2 off{600, 600};
};

TEST_F(ButtonFixture, ClickIsAPressAndAReleaseOverTheButton) {
    Tap(1, on);
    EXPECT_EQ(counter.clicks, 1);

    // Pressed elsewhere and released over it, or pressed on it and released elsewhere: no click.
    Down(1, off);
    Move(1, on);
    Up(1, on);
    Down(1, on);
    Move(1, off);
    Up(1, off);
    EXPECT_EQ(counter.clicks, 1);

    button->onClick.Remove(&counter, &ClickCounter::Button_OnClick);
    Tap(1, on);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ButtonFixture, TintFollowsThePointer) {
    EXPECT_EQ(image->tint(), button->normalColor());
    Down(1, on);
    EXPECT_EQ(button->currentState(), Button::State::Pressed);
    EXPECT_EQ(image->tint(), button->pressedColor());
    // Held but dragged off: no longer pressed-looking; back on: pressed again.
    Move(1, off);
    EXPECT_EQ(image->tint(), button->normalColor());
    Move(1, on);
    EXPECT_EQ(image->tint(), button->pressedColor());
    Up(1, on);
    EXPECT_EQ(image->tint(), button->normalColor());

    // A pointer pressed elsewhere that slides over it highlights it.
    Down(2, off);
    Move(2, on);
    EXPECT_EQ(button->currentState(), Button::State::Highlighted);
    EXPECT_EQ(image->tint(), button->highlightedColor());
    Up(2, on);

    // The tint multiplies the image's own colour, which game code keeps control of.
    image->color(Color::red());
    EXPECT_EQ(image->color(), Color::red());
    button->transition(Button::Transition::None);
    EXPECT_EQ(image->tint(), Color::white());
}

TEST_F(ButtonFixture, NotInteractableButtonsLookDisabledAndIgnoreClicks) {
    button->interactable(false);
    EXPECT_EQ(image->tint(), button->disabledColor());
    Tap(1, on);
    EXPECT_EQ(counter.clicks, 0);
    // It still catches the pointer: the background behind it hears nothing.
    EXPECT_EQ(events->Raycast(on), image->gameObject());

    button->interactable(true);
    Tap(1, on);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ButtonFixture, AGroupAboveCanMakeItNonInteractable) {
    GameObject* panel = Place("panel", canvas->transform(), {0, 0, 1080, 1920});
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    image->transform()->SetParent(panel->transform(), true);
    group->interactable(false);
    engine.Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(image->tint(), button->disabledColor());
    Tap(1, on);
    EXPECT_EQ(counter.clicks, 0);

    group->interactable(true);
    engine.Step();
    EXPECT_EQ(image->tint(), button->normalColor());
    Tap(1, on);
    EXPECT_EQ(counter.clicks, 1);

    // A press that the group turns off mid-way does not click on release.
    Down(1, on);
    group->interactable(false);
    Up(1, on);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ButtonFixture, ClickedButtonMayDestroyItself) {
    struct Closer {
        Button* button;
        int clicks = 0;
        void Button_OnClick() {
            ++clicks;
            Object::Destroy(button->gameObject());
        }
    } closer{button};
    button->onClick.Add(&closer, &Closer::Button_OnClick);
    Tap(1, on);
    EXPECT_EQ(closer.clicks, 1);
    EXPECT_EQ(counter.clicks, 1);
    engine.Step();
    EXPECT_EQ(events->Raycast(on)->name(), "background");
}

TEST_F(ButtonFixture, ATargetGraphicElsewhereIsTintedAndHandedBack) {
    Image* other = PlaceImage("other", canvas->transform(), {500, 500, 10, 10});
    button->targetGraphic(other);
    EXPECT_EQ(image->tint(), Color::white());
    Down(1, on);
    EXPECT_EQ(other->tint(), button->pressedColor());
    Up(1, on);
    button->enabled(false);
    EXPECT_EQ(other->tint(), Color::white());
}

}  // namespace
