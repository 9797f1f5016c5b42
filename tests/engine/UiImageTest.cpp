/*
 * Checks the geometry an image builds for its simple, sliced and filled types, without drawing
 * anything. A test sets properties on the fixture's image and reads the mesh, which reflects the
 * new values without a frame step, so it must be fetched again after each change. Filled meshes
 * are judged by area and sample points, whatever their triangles, while the sliced and bordered
 * cases look up single quads by their bottom-left corner. Texture coordinates are checked along
 * with positions, since a shape may be right while its picture is stretched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Sprite.h"

using namespace Engine;
using namespace UiTest;

namespace {

// A 200 x 100 image with its pivot at the bottom-left, so local positions read as rect positions,
// and a sprite cut from the middle of a 256 x 128 texture (uv 0.25..0.75 by 0..0.5).
class ImageFixture : public ::testing::Test {
public:
    ImageFixture() {
        image = GameObject::Create("image", nullptr, true)->AddComponent<Image>();
        image->rectTransform()->pivot({0, 0});
        image->rectTransform()->sizeDelta({200, 100});
    }
    // The border gives 16 texels at the sides and 8 at top and bottom where tests pass {16, 8, 16,
    // 8}. A higher ppu makes the same pixels smaller in canvas units.
    std::shared_ptr<Sprite> MakeSprite(Vector4 border = {}, float ppu = 100) {
        return Sprite::Create(texture, {64, 0, 128, 64}, {0.5f, 0.5f}, ppu, border);
    }
    const DrawList& Mesh() { return image->mesh(); }

    Testing engine;
    std::shared_ptr<FakeTexture> texture = std::make_shared<FakeTexture>(256, 128);
    Image* image = nullptr;
    // The sprite's pixels over the texture's size: 64 / 256, 0, 128 / 256 and 64 / 128.
    const Rect spriteUv{0.25f, 0, 0.5f, 0.5f};
};

// Twice the signed area of the triangle a, b, p: positive when p is left of the line from a to b,
// negative when right, zero on it.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A point is in a triangle when it is not on different sides of its edges. Accepting either sign
// makes the winding irrelevant, and a zero counts as covered, so sample points should stay clear
// of edges.
bool Covers(const DrawList& m, Vector2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        bool hasNeg = d1 < 0 || d2 < 0 || d3<0, hasPos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

// Absolute values keep triangles of opposite winding from cancelling out. Overlapping triangles
// count twice, so a matching total together with the covered points also speaks against overlaps.
float Area(const DrawList& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        area += std::fabs(Cross(a, b, c)) / 2;
    }
    return area;
}

// One fill setting with its expected share of the rect and points that must or must not be
// covered. Points are fractions, so 0.1, 0.5 becomes 20, 50 on the 200 x 100 image.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaShare;
    std::vector<Vector2> inside, outside;  // in 0..1 of the rect
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class FillTable : public ImageFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTable, FilledImageCoversTheFilledPart) {
    const FillCase& c = GetParam();
    image->sprite(MakeSprite());
    image->type(Image::Type::Filled);
    image->fillMethod(c.method);
    image->fillOrigin(c.origin);
    image->fillClockwise(c.clockwise);
    image->fillAmount(c.amount);
    const DrawList& m = Mesh();

    // A quarter fill must cover 0.25 * 200 * 100 = 5000 square units.
    EXPECT_NEAR(Area(m), c.areaShare * 200 * 100, 1e-1f);
    for (Vector2 p : c.inside) EXPECT_TRUE(Covers(m, {p.x * 200, p.y * 100})) << p.x << ", " << p.y;
    for (Vector2 p : c.outside) EXPECT_FALSE(Covers(m, {p.x * 200, p.y * 100})) << p.x << ", " << p.y;
    // The sprite is cut, never squeezed: every vertex samples the texture where it stands.
    for (const Vertex& v : m.vertices) {
        // The texture coordinate depends on position alone: a vertex at x 50 must have u 0.25 +
        // 0.5 * 50 / 200 = 0.375, however much is filled. This holds for a sprite without borders,
        // where nothing is stretched unevenly.
        ExpectNear(v.uv, {spriteUv.x + spriteUv.width * v.position.x / 200,
                          spriteUv.y + spriteUv.height * v.position.y / 100});
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_LE(v.position.x, 200 + 1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
        EXPECT_LE(v.position.y, 100 + 1e-3f);
    }
    for (const DrawCommand& cmd : m.commands) EXPECT_EQ(cmd.texture, texture.get());
}

using M = Image::FillMethod;
// The origin is read per method: 1 is the right side for Horizontal and Radial360, the top for
// Vertical and the left for Radial180. Radial sweeps follow the rect's proportions, not true
// angles: half of a Radial90 ends on the diagonal of the 200 x 100 rect and covers half its area,
// where a true 45 degrees would leave a quarter. Likewise an eighth of Radial360 from the right
// ends in the bottom-right corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTable,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.25f, 0.25f, {{0.1f, 0.5f}}, {{0.3f, 0.5f}}},
        FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.25f, 0.25f, {{0.9f, 0.5f}}, {{0.7f, 0.5f}}},
        FillCase{"VerticalFromBottom", M::Vertical, 0, true, 0.5f, 0.5f, {{0.5f, 0.25f}}, {{0.5f, 0.75f}}},
        FillCase{"VerticalFromTop", M::Vertical, 1, false, 0.5f, 0.5f, {{0.5f, 0.75f}}, {{0.5f, 0.25f}}},
        FillCase{
            "Radial90BottomLeftClockwise", M::Radial90, 0, true, 0.5f, 0.5f, {{0.2f, 0.8f}}, {{0.8f, 0.2f}}},
        FillCase{
            "Radial90BottomLeftCounter", M::Radial90, 0, false, 0.5f, 0.5f, {{0.8f, 0.2f}}, {{0.2f, 0.8f}}},
        FillCase{
            "Radial90TopRightClockwise", M::Radial90, 2, true, 0.5f, 0.5f, {{0.8f, 0.2f}}, {{0.2f, 0.8f}}},
        FillCase{"Radial90Full", M::Radial90, 3, true, 1, 1, {{0.1f, 0.1f}, {0.9f, 0.9f}}, {}},
        FillCase{
            "Radial180BottomClockwise", M::Radial180, 0, true, 0.5f, 0.5f, {{0.25f, 0.5f}}, {{0.75f, 0.5f}}},
        FillCase{
            "Radial180LeftCounter", M::Radial180, 1, false, 0.5f, 0.5f, {{0.5f, 0.25f}}, {{0.5f, 0.75f}}},
        FillCase{"Radial360BottomClockwiseQuarter",
                 M::Radial360,
                 0,
                 true,
                 0.25f,
                 0.25f,
                 {{0.25f, 0.25f}},
                 {{0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
        FillCase{"Radial360TopCounterThreeQuarters",
                 M::Radial360,
                 2,
                 false,
                 0.75f,
                 0.75f,
                 {{0.25f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}},
                 {{0.75f, 0.75f}}},
        FillCase{"Radial360RightClockwiseEighth",
                 M::Radial360,
                 1,
                 true,
                 0.125f,
                 0.125f,
                 {{0.9f, 0.4f}},
                 {{0.9f, 0.6f}, {0.6f, 0.1f}}},
        FillCase{"Radial360Full",
                 M::Radial360,
                 0,
                 true,
                 1,
                 1,
                 {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}},
                 {}},
        FillCase{"Empty", M::Radial360, 0, true, 0, 0, {}, {{0.5f, 0.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFixture, SimpleImageIsOneQuadOfTheSprite) {
    image->sprite(MakeSprite());
    const DrawList& m = Mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    ASSERT_EQ(m.commands.size(), 1u);
    EXPECT_EQ(m.commands[0].texture, texture.get());
    // Vertex 0 is the bottom-left corner and vertex 2 the top-right; the other quad checks rely on
    // the same order.
    ExpectNear(m.vertices[0].position, {0, 0, 0});
    ExpectNear(m.vertices[2].position, {200, 100, 0});
    ExpectNear(m.vertices[0].uv, {0.25f, 0});
    ExpectNear(m.vertices[2].uv, {0.75f, 0.5f});

    // Without a sprite: a plain rectangle, untextured.
    image->sprite(nullptr);
    ASSERT_EQ(Mesh().vertices.size(), 4u);
    EXPECT_EQ(Mesh().commands[0].texture, nullptr);

    // A new size rebuilds the geometry.
    image->rectTransform()->sizeDelta({50, 40});
    ExpectNear(Mesh().vertices[2].position, {50, 40, 0});
}

TEST_F(ImageFixture, PreserveAspectFitsTheSpriteByThePivot) {
    image->sprite(MakeSprite());  // 128 x 64
    image->preserveAspect(true);
    image->rectTransform()->pivot({0.5f, 0.5f});
    image->rectTransform()->sizeDelta({100, 100});
    // The sprite is twice as wide as high, so a 100 x 100 rect holds it at 100 x 50, centred on
    // the pivot.
    ExpectNear(Mesh().vertices[0].position, {-50, -25, 0});
    ExpectNear(Mesh().vertices[2].position, {50, 25, 0});
    image->rectTransform()->sizeDelta({400, 100});
    // Now the height is the limit: 100 high makes 200 wide, half of the rect's 400.
    ExpectNear(Mesh().vertices[0].position, {-100, -50, 0});
    ExpectNear(Mesh().vertices[2].position, {100, 50, 0});
}

TEST_F(ImageFixture, SetNativeSizeUsesTheSpritePixels) {
    image->sprite(MakeSprite());
    // Spread anchors must not disturb the result; the rect still has to come out at the sprite's
    // size.
    image->rectTransform()->anchorMax({1, 1});
    image->SetNativeSize();
    ExpectNear(image->rectTransform()->rect().size(), {128, 64});
    image->pixelsPerUnitMultiplier(2);
    image->SetNativeSize();
    // Doubling the multiplier halves the size, and so does doubling the sprite's own ppu below.
    ExpectNear(image->rectTransform()->rect().size(), {64, 32});
    image->sprite(MakeSprite({}, 200));
    image->pixelsPerUnitMultiplier(1);
    image->SetNativeSize();
    ExpectNear(image->rectTransform()->rect().size(), {64, 32});
}

// Finds the quad whose first vertex is at `bottomLeft`.
const Vertex* QuadAt(const DrawList& m, Vector2 bottomLeft) {
    // Relies on each four vertices forming one quad. The bound ensures that a returned pointer can
    // be indexed up to 3, and the pointer is good only until the mesh is rebuilt.
    for (size_t i = 0; i + 3 < m.vertices.size(); i += 4)
        if (std::fabs(m.vertices[i].position.x - bottomLeft.x) < 1e-3f &&
            std::fabs(m.vertices[i].position.y - bottomLeft.y) < 1e-3f)
            return &m.vertices[i];
    return nullptr;
}

TEST_F(ImageFixture, SlicedImageKeepsItsBorders) {
    image->sprite(MakeSprite({16, 8, 16, 8}));
    image->type(Image::Type::Sliced);
    const DrawList& m = Mesh();
    // Nine cells with four vertices each, none shared between neighbours.
    ASSERT_EQ(m.vertices.size(), 36u);
    // Corner: border-sized, with the border's part of the texture.
    const Vertex* corner = QuadAt(m, {0, 0});
    ASSERT_NE(corner, nullptr);
    ExpectNear(corner[2].position, {16, 8, 0});
    ExpectNear(corner[2].uv, {0.25f + 16.0f / 256, 8.0f / 128});
    // Middle: stretched between the borders, with the texture between them.
    const Vertex* middle = QuadAt(m, {16, 8});
    ASSERT_NE(middle, nullptr);
    ExpectNear(middle[2].position, {184, 92, 0});
    // The borders take 16 / 256 = 0.0625 off each side in u and 8 / 128 = 0.0625 in v, so the
    // middle samples 0.3125..0.6875 by 0.0625..0.4375.
    ExpectNear(middle[0].uv, {0.3125f, 0.0625f});
    ExpectNear(middle[2].uv, {0.6875f, 0.4375f});
    const Vertex* topRight = QuadAt(m, {184, 92});
    ASSERT_NE(topRight, nullptr);
    ExpectNear(topRight[2].position, {200, 100, 0});
    ExpectNear(topRight[2].uv, {0.75f, 0.5f});

    // Growing the rect stretches only the middle.
    image->rectTransform()->sizeDelta({400, 300});
    // The top-right corner cell moves to 400 - 16, 300 - 8 and keeps its 16 x 8 size.
    ASSERT_NE(QuadAt(Mesh(), {384, 292}), nullptr);
    ExpectNear(QuadAt(Mesh(), {384, 292})[2].position, {400, 300, 0});

    image->fillCenter(false);
    // Eight cells remain, and the middle one is the one that is gone.
    EXPECT_EQ(Mesh().vertices.size(), 32u);
    EXPECT_EQ(QuadAt(Mesh(), {16, 8}), nullptr);
}

TEST_F(ImageFixture, SlicedBordersShrinkTogetherInASmallRect) {
    image->sprite(MakeSprite({16, 8, 16, 8}));
    image->type(Image::Type::Sliced);
    // The borders need 32 x 16 but only 20 x 10 is there. Scaled by 0.625, they become 10 and 5,
    // which leaves no room for edges or middle.
    image->rectTransform()->sizeDelta({20, 10});
    const DrawList& m = Mesh();
    // Only the four corners are left, each half the rect.
    ASSERT_EQ(m.vertices.size(), 16u);
    ASSERT_NE(QuadAt(m, {10, 5}), nullptr);
    ExpectNear(QuadAt(m, {10, 5})[2].position, {20, 10, 0});

    // A denser sprite has thinner borders in canvas units.
    image->sprite(MakeSprite({16, 8, 16, 8}, 200));
    image->rectTransform()->sizeDelta({200, 100});
    // Twice the ppu halves the borders from 16, 8 to 8, 4, which is where the middle now begins.
    ASSERT_NE(QuadAt(Mesh(), {8, 4}), nullptr);
    // And a sprite without borders is drawn simple.
    image->sprite(MakeSprite());
    // One quad, although the type is still Sliced.
    EXPECT_EQ(Mesh().vertices.size(), 4u);
}

// A bordered sprite fills as its nine-slice cut at the fill's edge: the end it starts from keeps
// its border's size (a bar's rounded end is not stretched) and the cut samples where it stands.
TEST_F(ImageFixture, FilledBorderedSpriteIsItsSlicesCutAtTheEdge) {
    image->sprite(MakeSprite({16, 8, 16, 8}));
    image->type(Image::Type::Filled);
    const struct {
        const char* name;
        Image::FillMethod method;
        int origin;
        Vector2 corner;     // bottom-left of the uncut corner cell the fill starts from
        Vector3 cornerEnd;  // and its top-right
        Rect kept;          // all the mesh stands in
    } cases[] = {
        {"from the left", Image::FillMethod::Horizontal, 0, {0, 0}, {16, 8, 0}, {0, 0, 50, 100}},
        {"from the top", Image::FillMethod::Vertical, 1, {184, 92}, {200, 100, 0}, {0, 75, 200, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod(c.method);
        image->fillOrigin(c.origin);
        image->fillAmount(0.25f);
        const DrawList& m = Mesh();
        // A quarter of 200 keeps x 0..50 and a quarter of 100 from the top keeps y 75..100. Both
        // hold the starting corner cell whole, so it must have its full 16 x 8 size.
        const Vertex* corner = QuadAt(m, c.corner);
        ASSERT_NE(corner, nullptr);
        ExpectNear(corner[2].position, c.cornerEnd);
        float area = 0;
        // The cells are upright rectangles, so opposite corners give each area. Both cases must
        // total 5000, which rules out gaps as well as overlaps inside the kept part.
        for (size_t i = 0; i + 3 < m.vertices.size(); i += 4)
            area += (m.vertices[i + 2].position.x - m.vertices[i].position.x) *
                    (m.vertices[i + 2].position.y - m.vertices[i].position.y);
        EXPECT_NEAR(area, c.kept.width * c.kept.height, 1e-2f);
        for (const Vertex& v : m.vertices) {
            EXPECT_GE(v.position.x, c.kept.xMin() - 1e-3f);
            EXPECT_LE(v.position.x, c.kept.xMax() + 1e-3f);
            EXPECT_GE(v.position.y, c.kept.yMin() - 1e-3f);
            EXPECT_LE(v.position.y, c.kept.yMax() + 1e-3f);
        }
    }
    // The cut through the stretched middle samples it in proportion: x 50 of the middle's 16..184
    // is u 0.3125 + 0.375 * 34 / 168.
    image->fillMethod(Image::FillMethod::Horizontal);
    // The last case of the table used origin 1, so it is set again here; the amount is still 0.25,
    // which puts the edge at x 50.
    image->fillOrigin(0);
    const Vertex* middle = QuadAt(Mesh(), {16, 8});
    ASSERT_NE(middle, nullptr);
    ExpectNear(middle[2].position, {50, 92, 0});
    ExpectNear(middle[2].uv, {0.3125f + 0.375f * 34 / 168, 0.4375f});
}

TEST_F(ImageFixture, BadFillValuesAreRefusedOrClamped) {
    // An origin out of range is not stored; the getter still gives a usable one.
    image->fillOrigin(7);
    EXPECT_EQ(image->fillOrigin(), 0);
    image->fillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->fillAmount(-1);
    EXPECT_EQ(image->fillAmount(), 0);
    // NaN fails every comparison, so a clamp built on comparisons could let it through. Reading
    // back 0 shows that it was not stored, as NaN would not even equal itself.
    image->fillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0);
}

}  // namespace
