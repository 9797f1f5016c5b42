/*
 * Checks the quad a sprite renderer emits: corner positions, texture coordinates, colour and
 * bounds. A table of cases varies pivot, position, roll, scale and flips, and one parameterised
 * test builds an object from each row, collects its draws into a list and compares the four
 * vertices with corners worked out by hand. Two separate tests cover a turned parent with a scaled
 * child, and a renderer with no sprite.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderSystemFakeDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

// The label is streamed into each failure because the reported line is the one in this helper,
// which is the same for every corner.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A 100 x 50 pixel region in the top-right quarter of a 200 x 100 texture: 1 x 0.5 world units.
std::shared_ptr<Sprite> MakeSprite(Vector2 normalizedPivot) {
    auto texture = std::make_shared<EngineTest::FakeTexture>(200, 100, "atlas");
    return Sprite::Create(texture, {100, 50, 100, 50}, normalizedPivot, 100);
}

// Corners follow the picture, not the screen, so index 0 is the picture's bottom-left even after a
// flip or turn. Take pivot (0.25, 0.75), scale 2, roll 180 and position (1, 1): that corner starts
// at (-0.25, -0.375) from the pivot, scales to (-0.5, -0.75), turns to (0.5, 0.75) and lands at
// (1.5, 1.75).
struct CornerCase {
    const char* name;
    Vector2 pivot;
    Vector3 position;
    float rollDegrees;
    Vector3 scale;
    bool flipX, flipY;
    Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right of the sprite's own picture
};

// GoogleTest finds this overload by argument lookup and shows the case name in place of a dump of
// the struct's bytes.
void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteCorners : public ::testing::TestWithParam<CornerCase> {
protected:
    Testing engine;
};

TEST_P(SpriteCorners, QuadFollowsPivotTransformAndFlips) {
    const CornerCase& c = GetParam();
    GameObject* go = GameObject::Create("sprite");
    go->transform()->position(c.position);
    go->transform()->rotation(Quaternion::Euler(0, 0, c.rollDegrees));
    go->transform()->localScale(c.scale);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite(MakeSprite(c.pivot));
    sr->flipX(c.flipX);
    sr->flipY(c.flipY);
    sr->color({1, 0.5f, 0.25f, 0.75f});

    DrawList list;
    sr->CollectDraws(nullptr, list);
    // Fatal on a wrong count, since the loop below indexes four vertices.
    ASSERT_EQ(list.vertices.size(), 4u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, sr->sprite()->texture().get());
    // The region starts at pixel (100, 50) of 200 x 100, hence 0.5 to 1 on both axes. One table
    // serves all cases because a flip moves the positions and leaves the coordinates alone.
    const Vector2 uvs[4] = {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(list.vertices[i].position, c.corners[i], "corner " + std::to_string(i));
        EXPECT_NEAR(list.vertices[i].uv.x, uvs[i].x, 1e-6f);
        EXPECT_NEAR(list.vertices[i].uv.y, uvs[i].y, 1e-6f);
        EXPECT_EQ(list.vertices[i].color, (Color{1, 0.5f, 0.25f, 0.75f}));
    }

    Bounds b = sr->bounds();
    // The box is gathered over all corners because a flip or turn can put any of them lowest: the
    // quarter turn starts at (0.25, -0.5), yet its minimum is (-0.25, -0.5).
    Vector3 lo = c.corners[0], hi = c.corners[0];
    for (const Vector3& p : c.corners) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    ExpectNear(b.min(), lo, "bounds min");
    ExpectNear(b.max(), hi, "bounds max");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteCorners,
    ::testing::Values(
        CornerCase{"CentrePivot", {0.5f, 0.5f}, {}, 0, {1, 1, 1}, false, false,
                   {{-0.5f, -0.25f}, {-0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, -0.25f}}},
        CornerCase{"BottomLeftPivotMoved", {0, 0}, {2, 3, 1}, 0, {1, 1, 1}, false, false,
                   {{2, 3, 1}, {2, 3.5f, 1}, {3, 3.5f, 1}, {3, 3, 1}}},
        CornerCase{"QuarterTurn", {0.5f, 0.5f}, {}, 90, {1, 1, 1}, false, false,
                   {{0.25f, -0.5f}, {-0.25f, -0.5f}, {-0.25f, 0.5f}, {0.25f, 0.5f}}},
        CornerCase{"Scaled", {0.5f, 0.5f}, {}, 0, {2, 3, 1}, false, false,
                   {{-1, -0.75f}, {-1, 0.75f}, {1, 0.75f}, {1, -0.75f}}},
        CornerCase{"FlipXMirrorsAboutThePivot", {0.25f, 0}, {}, 0, {1, 1, 1}, true, false,
                   {{0.25f, 0}, {0.25f, 0.5f}, {-0.75f, 0.5f}, {-0.75f, 0}}},
        CornerCase{"FlipYMirrorsAboutThePivot", {1, 1}, {}, 0, {1, 1, 1}, false, true,
                   {{-1, 0.5f}, {-1, 0}, {0, 0}, {0, 0.5f}}},
        CornerCase{"RotatedScaledOffCentrePivot", {0.25f, 0.75f}, {1, 1}, 180, {2, 2, 1}, false, false,
                   {{1.5f, 1.75f}, {1.5f, 0.75f}, {-0.5f, 0.75f}, {-0.5f, 1.75f}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(SpriteRendererTransform, ParentRotationAndChildScaleCompose) {
    Testing engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->rotation(Quaternion::Euler(0, 0, 90));
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->localPosition({1, 0, 0});
    child->transform()->localScale({2, 1, 1});
    auto* sr = child->AddComponent<SpriteRenderer>();
    sr->sprite(MakeSprite({0.5f, 0.5f}));

    Vector3 corners[4];
    ASSERT_TRUE(sr->GetWorldCorners(corners));
    // The child's own scale applies first, then its offset, then the parent's turn: (-0.5, -0.25)
    // becomes (-1, -0.25), then (0, -0.25), then (0.25, 0).
    ExpectNear(corners[0], {0.25f, 0}, "bottom-left");
    ExpectNear(corners[1], {-0.25f, 0}, "top-left");
    ExpectNear(corners[2], {-0.25f, 2}, "top-right");
    ExpectNear(corners[3], {0.25f, 2}, "bottom-right");
    // The size is the sprite's own and ignores the child's doubled width.
    EXPECT_EQ(sr->size(), (Vector2{1, 0.5f}));
}

TEST(SpriteRendererTransform, WithoutASpriteNothingIsDrawn) {
    Testing engine;
    GameObject* go = GameObject::Create("empty");
    go->transform()->position({3, 4, 5});
    auto* sr = go->AddComponent<SpriteRenderer>();
    DrawList list;
    sr->CollectDraws(nullptr, list);
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_FALSE(sr->renderVisible());
    EXPECT_EQ(sr->size(), Vector2::zero());
    // With no sprite the bounds shrink to a point at the object's position, not at the world
    // origin.
    EXPECT_EQ(sr->bounds().center, (Vector3{3, 4, 5}));
    EXPECT_EQ(sr->bounds().size(), Vector3::zero());

    sr->sprite(MakeSprite({0.5f, 0.5f}));
    EXPECT_TRUE(sr->renderVisible());
    sr->sprite(nullptr);
    EXPECT_FALSE(sr->renderVisible());
}

}  // namespace
