/*
 * Checks size, position, stretch and scale helpers on a child rectangle inside a scaled parent.
 * The fixture rebuilds both for each test, with a child pivot away from the centre so that
 * mistakes about the pivot show up. Expected values are in the parent's pixels, except for world
 * corners and units per pixel, which include the parent's scale.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsRectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Testing.h"
#include "tests/framework/LogCapture.h"

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using X = QorFramework::ExtensionsRectTransform;

namespace {

// A 400 x 200 parent rectangle scaled to 1/100 in the world, and a 100 x 50 child anchored to
// its centre and pivoted at its bottom-left.
class ExtensionsRectTransformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        parent = Engine::GameObject::Create("panel", nullptr, true)->rectTransform();
        parent->sizeDelta({400, 200});
        parent->localScale({0.01f, 0.01f, 1});
        // Created under the parent, so its anchors and world scale are worked out from the panel.
        child = Engine::GameObject::Create("button", parent, true)->rectTransform();
        child->sizeDelta({100, 50});
        child->pivot({0, 0});
        child->anchoredPosition({10, 20});
    }

    Engine::Testing engine;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(ExtensionsRectTransformFixture, SizesAndAnchoredPositions) {
    child->anchorMin({0.25f, 0.5f});
    child->anchorMax({0.75f, 0.5f});  // stretched across half the parent's width
    X::SetWidth(child, 300);
    X::SetHeight(child, 80);
    EXPECT_FLOAT_EQ(child->rect().width, 300);
    EXPECT_FLOAT_EQ(child->rect().height, 80);
    EXPECT_EQ(child->anchorMin(), Vector2(0.25f, 0.5f));
    // The size delta is what remains after the anchors' share: half of 400 is 200, so width 300
    // leaves 100. The vertical anchors coincide, so all 80 remain.
    EXPECT_EQ(child->sizeDelta(), Vector2(100, 80));

    X::SetAnchoredPositionX(child, 5);
    EXPECT_EQ(child->anchoredPosition(), Vector2(5, 20));
    X::SetAnchoredPositionY(child, -5);
    EXPECT_EQ(child->anchoredPosition(), Vector2(5, -5));
    // Translation adds to the present position: 5 + 2 + 10 = 17 and -5 + 3 + 20 = 18.
    X::TranslateX(child, 2);
    X::TranslateY(child, 3);
    X::TranslateXY(child, 10, 20);
    EXPECT_EQ(child->anchoredPosition(), Vector2(17, 18));
}

TEST_F(ExtensionsRectTransformFixture, StretchByParentFillsTheParentExactly) {
    // A depth of 7 is set first so that the test can see it cleared along with x and y.
    child->anchoredPosition3D({10, 20, 7});
    X::StretchByParent(child);
    EXPECT_EQ(child->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(child->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(child->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(child->offsetMax(), Vector2(0, 0));
    EXPECT_EQ(child->anchoredPosition3D(), Vector3(0, 0, 0));
    // World corners do not depend on how anchors and pivot express the rectangle, so they confirm
    // that the two really coincide.
    Vector3 mine[4], theirs[4];
    child->GetWorldCorners(mine);
    parent->GetWorldCorners(theirs);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mine[i].x, theirs[i].x, 1e-4);
        EXPECT_NEAR(mine[i].y, theirs[i].y, 1e-4);
    }
}

TEST_F(ExtensionsRectTransformFixture, UnitsPerPixelFollowTheWorldScale) {
    // The child is 100 pixels wide and 100 * 0.01 = 1 unit in the world, giving 0.01 units per
    // pixel and 100 pixels per unit. Doubling its own x scale doubles the first figure.
    EXPECT_NEAR(X::GetUnitPerPixel(child), 0.01f, 1e-6);
    EXPECT_NEAR(X::GetPixelPerUnit(child), 100, 1e-3);
    child->localScale({2, 1, 1});
    EXPECT_NEAR(X::GetUnitPerPixel(child), 0.02f, 1e-6);

    // Zero width would mean dividing by zero; both ratios must come out as 0 instead. Capture
    // begins after this call, so only the four calls below are counted.
    X::SetWidth(child, 0);
    FrameworkTests::LogCapture log;
    EXPECT_EQ(X::GetUnitPerPixel(child), 0);
    EXPECT_EQ(X::GetPixelPerUnit(child), 0);
    EXPECT_EQ(X::GetUnitPerPixel(nullptr), 0);
    X::StretchByParent(nullptr);
    EXPECT_EQ(log.entries.size(), 2u);
}

}  // namespace
