/*
 * Drives a ScrollRect through injected pointer and wheel input and checks how far its content
 * moves. Build() makes a masked view, a stack of button rows and the ScrollRect; Drag() plays a
 * gesture frame by frame, and y() reads the resulting scroll offset. The tests cover the limits at
 * both ends, the glide after a flick, taps, the wheel, and clipping by the mask. Call Build()
 * first in each test, since the pointers are null until then.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace Engine;
using UiTest::UiFixture;

// A 600 x 800 view at (100, 200) with a stack of `rows` rows 100 high and 20 apart, each with a
// button counting its clicks.
class ScrollRectTest : public UiFixture {
protected:
    // The view covers x from 100 to 700 and y from 200 to 1000 on the screen, which the pointer
    // positions in the tests rely on.
    void Build(int rows) {
        view = Place("View", canvas->transform(), {100, 200, 600, 800});
        view->AddComponent<RectMask2D>();
        view->AddComponent<Image>()->color({1, 1, 1, 0});
        GameObject* c = GameObject::Create("Content", view->transform(), true);
        content = c->rectTransform();
        // Anchors and pivot at the top left make y() zero when the list shows its top, and let it
        // grow as the content moves up.
        content->anchorMin({0, 1});
        content->anchorMax({0, 1});
        content->pivot({0, 1});
        // The height starts at zero; the layout group sets it from the rows, which the first test
        // checks.
        content->sizeDelta({600, 0});
        auto* stack = c->AddComponent<VerticalLayoutGroup>();
        stack->spacing(20);
        for (int i = 0; i < rows; ++i) {
            GameObject* row = GameObject::Create("Row", c->transform(), true);
            row->rectTransform()->sizeDelta({0, 100});
            auto* face = row->AddComponent<Image>();
            auto* button = row->AddComponent<Button>();
            button->targetGraphic(face);
            button->onClick.Add(this, [this] { ++clicks; });
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->content(content);
        // Runs one frame so that the content's height and the scroll range are worked out before a
        // test reads them.
        engine.Step();
    }
    // Drags pointer 0 from `from` by `dy` in `steps` frames, then lets go.
    void Drag(Vector2 from, float dy, int steps = 10) {
        // Each move takes one frame, so fewer steps over the same distance make a faster drag: 200
        // in 4 steps is 50 pixels a frame, 300 in 10 is 30. The last move reaches the end point,
        // and the release happens there.
        Down(0, from);
        for (int i = 1; i <= steps; ++i) Move(0, {from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(steps)});
        Up(0, {from.x, from.y + dy});
    }
    float y() const { return content->anchoredPosition().y; }

    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, TwentyRowsScrollWithADragAndStopAtBothEnds) {
    Build(20);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 20 * 100 + 19 * 20);
    EXPECT_FLOAT_EQ(scroll->scrollRange().y, 2380 - 800);

    Drag({400, 600}, 300);
    // A lower bound is enough, because the content may glide a little further after the release.
    EXPECT_GE(y(), 300 - 1) << "the content follows the pointer up";
    EXPECT_EQ(clicks, 0) << "a drag that began on a row clicks nothing";

    // 5000 pixels is far beyond the range of 1580, so the drag must hit the limit. The two seconds
    // let the movement settle before the exact comparison.
    Drag({400, 300}, 5000, 20);
    engine.StepSeconds(2);
    EXPECT_FLOAT_EQ(y(), 1580) << "clamped at the bottom of the list";
    Drag({400, 900}, -5000, 20);
    engine.StepSeconds(2);
    EXPECT_FLOAT_EQ(y(), 0) << "clamped at its top";
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDown) {
    Build(20);
    Drag({400, 400}, 200, 4);
    const float released = y();
    ASSERT_GT(scroll->velocity().y, 0);
    engine.StepSeconds(0.2);
    const float glided = y() - released;
    EXPECT_GT(glided, 10) << "it goes on after the release";
    const float speed = scroll->velocity().y;
    engine.StepSeconds(0.2);
    EXPECT_LT(scroll->velocity().y, speed) << "and slows down";
    engine.StepSeconds(5);
    // Compared exactly with zero: the glide has to end, not just become very slow, or the content
    // would keep creeping.
    EXPECT_EQ(scroll->velocity().y, 0);
    const float rest = y();
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(y(), rest);
}

TEST_F(ScrollRectTest, ATapStillClicksAndTheWheelScrollsOnlyOverTheView) {
    Build(20);
    // The first row lies at the view's top: y from 900 to 1000 of the screen.
    Tap(0, {400, 950});
    EXPECT_EQ(clicks, 1);

    // The wheel acts at the pointer's place, so a move goes first. The second position, x = 900,
    // is right of the view's edge at 700, and the offset must stay at its earlier value rather
    // than return to zero.
    Input::InjectPointerMove(1, {400, 600});
    Input::InjectScroll({0, -2});
    engine.Step();
    EXPECT_FLOAT_EQ(y(), 2 * scroll->scrollSensitivity()) << "a turn toward the player scrolls down";
    Input::InjectPointerMove(1, {900, 600});
    Input::InjectScroll({0, -2});
    engine.Step();
    EXPECT_FLOAT_EQ(y(), 2 * scroll->scrollSensitivity()) << "outside the view the wheel does nothing";
}

TEST_F(ScrollRectTest, ThreeRowsThatFitDoNotMove) {
    // Three rows need 3 * 100 + 2 * 20 = 340, less than the view's 800, so there is no range to
    // scroll.
    Build(3);
    Drag({400, 900}, 300);
    engine.StepSeconds(1);
    EXPECT_FLOAT_EQ(y(), 0);
}

// The mask cuts what is drawn to its rect and lets no press through outside it.
TEST_F(ScrollRectTest, RowsOutsideTheViewAreNeitherDrawnNorHit) {
    Build(20);
    engine.Step();
    DrawList list;
    canvas->CollectDraws(nullptr, list);
    // Stops on an empty list, since the start values of minY and maxY would pass both bounds below
    // without a single vertex.
    ASSERT_FALSE(list.vertices.empty());
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& v : list.vertices) {
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_GE(minY, 200 - 0.01f);
    EXPECT_LE(maxY, 1000 + 0.01f);

    // Row 8 hangs below the view (its screen y near 1000 - 8 * 120 - 50 = 40).
    Tap(0, {400, 40});
    EXPECT_EQ(clicks, 0);
    // Asks the event system directly, as a missing click alone wouldn't show that nothing was hit.
    // The point inside the view proves that the raycast does find rows.
    EXPECT_EQ(events->Raycast({400, 40}), nullptr);
    EXPECT_NE(events->Raycast({400, 950}), nullptr);
}

}  // namespace
