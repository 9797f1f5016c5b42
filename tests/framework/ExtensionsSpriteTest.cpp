/*
 * Checks the sprite helpers on one sprite whose width, height and offset all differ, so that a
 * swapped axis or a mix-up of pixels and units changes the result. Tables run the UV and pivot
 * helpers through mirrored variants, and sprites without a texture cover the cases where a size is
 * zero or missing. The last test passes null and counts one log entry for each call.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsSprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "tests/framework/LogCapture.h"

using Engine::Sprite;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
using X = QorFramework::ExtensionsSprite;

namespace {

// Carries just a size, which is what the UVs are measured against: the left edge is 50 / 200 =
// 0.25.
class FakeTexture : public Engine::Texture {
public:
    FakeTexture(int w, int h) : Texture(w, h, "fake") {}
};

// A 100 x 40 pixel region at (50, 20) of a 200 x 100 texture, pivot a quarter in from the
// bottom-left, 20 pixels per unit: 5 x 2 world units.
class ExtensionsSpriteFixture : public ::testing::Test {
protected:
    Sprite sprite{std::make_shared<FakeTexture>(200, 100), Engine::Rect{50, 20, 100, 40}, Vector2{25, 10},
                  20};
};

TEST_F(ExtensionsSpriteFixture, SizesAndScales) {
    EXPECT_FLOAT_EQ(X::GetWidth(&sprite), 5);
    EXPECT_FLOAT_EQ(X::GetHeight(&sprite), 2);
    // Stretching 5 x 2 units to 10 x 10 takes 10 / 5 = 2 and 10 / 2 = 5. The uniform form uses the
    // larger factor for both axes, so the sprite covers the target and may stick out of it.
    EXPECT_EQ(X::GetScale(&sprite, 10, 10, false), Vector3(2, 5, 1));
    EXPECT_EQ(X::GetScale(&sprite, 10, 10, true), Vector3(5, 5, 1));
    EXPECT_EQ(X::GetScale(&sprite, Vector2{2.5f, 1.5f}, false), Vector3(0.5f, 0.75f, 1));
    EXPECT_EQ(X::GetScale(&sprite, Vector2{2.5f, 1.5f}, true), Vector3(0.75f, 0.75f, 1));
    // The 5 : 2 proportion is kept: width 10 needs height 10 * 2 / 5 = 4, and back again.
    EXPECT_FLOAT_EQ(X::GetFixedHeight(&sprite, 10), 4);
    EXPECT_FLOAT_EQ(X::GetFixedWidth(&sprite, 4), 10);

    // A width of zero cannot be divided by; the x factor is then 0, while y still gives 3 / 1 = 3.
    Sprite flat{nullptr, Engine::Rect{0, 0, 0, 10}, Vector2{}, 10};
    EXPECT_EQ(X::GetScale(&flat, 3, 3, false), Vector3(0, 3, 1));
    EXPECT_EQ(X::GetFixedHeight(&flat, 3), 0);
}

TEST_F(ExtensionsSpriteFixture, UVsInEveryFormAndMirroring) {
    // The region spans u 0.25..0.75 and v 0.2..0.6.
    const struct {
        // Mirroring swaps the two edges of its axis, so left may be larger than right and bottom
        // larger than top.
        bool mirrorX, mirrorY;
        Vector4 edges;  // left, bottom, right, top
    } cases[] = {
        {false, false, {0.25f, 0.2f, 0.75f, 0.6f}},
        {true, false, {0.75f, 0.2f, 0.25f, 0.6f}},
        {false, true, {0.25f, 0.6f, 0.75f, 0.2f}},
        {true, true, {0.75f, 0.6f, 0.25f, 0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirrorX " << c.mirrorX << " mirrorY " << c.mirrorY);
        Vector4 e = X::GetUVs(&sprite, c.mirrorX, c.mirrorY);
        EXPECT_FLOAT_EQ(e.x, c.edges.x);
        EXPECT_FLOAT_EQ(e.y, c.edges.y);
        EXPECT_FLOAT_EQ(e.z, c.edges.z);
        EXPECT_FLOAT_EQ(e.w, c.edges.w);

        Vector2 bl, tl, tr, br;
        X::GetUVs(&sprite, bl, tl, tr, br, c.mirrorX, c.mirrorY);
        // Corners are pairs of the edges already checked, so mirroring carries over: mirrored in
        // x, the bottom-left corner has u 0.75.
        EXPECT_EQ(bl, Vector2(e.x, e.y));
        EXPECT_EQ(tl, Vector2(e.x, e.w));
        EXPECT_EQ(tr, Vector2(e.z, e.w));
        EXPECT_EQ(br, Vector2(e.z, e.y));

        Vector2 origin, size;
        X::GetUVs(&sprite, origin, size, c.mirrorX, c.mirrorY);
        EXPECT_EQ(origin, Vector2(e.x, e.y));
        // The size is signed. Mirrored in x it is 0.25 - 0.75 = -0.5, so origin plus size still
        // lands on the opposite corner.
        EXPECT_FLOAT_EQ(size.x, c.mirrorX ? -0.5f : 0.5f);
        EXPECT_FLOAT_EQ(size.y, c.mirrorY ? -0.4f : 0.4f);
    }

    Sprite bare{nullptr, Engine::Rect{5, 5, 10, 10}, Vector2{}, 10};
    EXPECT_EQ(X::GetUVs(&bare, true, true), Vector4());
    // Start at 1 so that the zeros below prove the call wrote to them.
    Vector2 origin{1, 1}, size{1, 1};
    X::GetUVs(&bare, origin, size);
    EXPECT_EQ(origin, Vector2());
    EXPECT_EQ(size, Vector2());
}

TEST_F(ExtensionsSpriteFixture, PivotPlacesARectangleAroundIt) {
    EXPECT_EQ(X::NormalizedPivot(&sprite), Vector2(0.25f, 0.25f));

    const struct {
        bool mirrorX, mirrorY;
        float left, top, right, bottom;
    } cases[] = {
        {false, false, -1, 1.5f, 3, -0.5f},
        {true, false, -3, 1.5f, 1, -0.5f},
        {false, true, -1, 0.5f, 3, -1.5f},
    };
    for (const auto& c : cases) {
        // The pivot lies a quarter in, 1 of 4 units across and 0.5 of 2 units up, so x 0..4
        // becomes -1..3. Mirrored in x the pivot is a quarter in from the right, and the shift is
        // -3 instead of -1.
        float left = 0, top = 2, right = 4, bottom = 0;
        X::FixPosByPivot(&sprite, left, top, right, bottom, c.mirrorX, c.mirrorY);
        EXPECT_FLOAT_EQ(left, c.left);
        EXPECT_FLOAT_EQ(top, c.top);
        EXPECT_FLOAT_EQ(right, c.right);
        EXPECT_FLOAT_EQ(bottom, c.bottom);
    }
}

TEST(ExtensionsSprite, ANullSpriteIsLoggedAndGivesZeros) {
    FrameworkTests::LogCapture log;
    EXPECT_EQ(X::GetWidth(nullptr), 0);
    EXPECT_EQ(X::GetScale(nullptr, 1, 1, true), Vector3());
    EXPECT_EQ(X::GetUVs(nullptr), Vector4());
    EXPECT_EQ(X::NormalizedPivot(nullptr), Vector2());
    float l = 1, t = 2, r = 3, b = 4;
    X::FixPosByPivot(nullptr, l, t, r, b);
    // FixPosByPivot must leave its arguments as they were: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(l + t + r + b, 10);
    EXPECT_EQ(log.entries.size(), 5u);
}

}  // namespace
