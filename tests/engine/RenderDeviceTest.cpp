/*
 * Draws small scenes on a headless device and reads the presented pixels back to check them. A
 * typical test clears a viewport, fills a DrawList with quads or triangles, draws it through an
 * orthographic matrix, then presents and probes points in the resulting Frame. The fixture starts
 * with a frame already begun, so a test that presents and then draws again begins the next frame
 * itself. Screen points count from the bottom-left, while texture pixels are supplied top row
 * first. Further tests cover redraw by regions, refused input, PNG output and the end of a
 * device's life.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/SdlTextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoader.h"

using namespace Engine;
using RenderTest::Frame;
using RenderTest::Near;
using RenderTest::Rgba;

namespace {

constexpr int kW = 120, kH = 90;

class RenderHeadless : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so tests can use device without
    // checking it.
    void SetUp() override {
        device = HeadlessDevice::Create(kW, kH);
        ASSERT_TRUE(device);
        device->BeginFrame(Color::black());
    }

    // Screen pixels as world units: one unit per pixel, origin bottom-left.
    static Matrix4x4 PixelSpace() { return Matrix4x4::Ortho(0, kW, 0, kH, -1, 1); }
    static Rect WholeScreen() { return {0, 0, kW, kH}; }

    // The corners go bottom-left, top-left, top-right, bottom-right, the order in which AddQuad
    // pairs them with the corners of uv. By default uv takes the whole texture.
    static void Quad(DrawList& list, const Texture* texture, Rect r, Color color, Rect uv = {0, 0, 1, 1}) {
        const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                    {r.xMin(), r.yMax(), 0},
                                    {r.xMax(), r.yMax(), 0},
                                    {r.xMax(), r.yMin(), 0}};
        list.AddQuad(texture, corners, uv, color);
    }

    // 8 x 8 texels, quadrants from the top: red green / blue white.
    std::shared_ptr<Texture> Quadrants() {
        const int n = 8;
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Row 0 is the top. Top-left has both flags false, and equal flags set red alone.
                // Top-right sets only right, giving green; bottom-left sets only bottom, giving
                // blue. Bottom-right sets both, so all three channels are 255.
                bool right = x >= n / 2, bottom = y >= n / 2;
                uint8_t* p = &px[(y * n + x) * 4];
                p[0] = right == bottom ? 255 : 0;
                p[1] = right ? 255 : 0;
                p[2] = bottom ? 255 : 0;
                p[3] = 255;
            }
        return device->CreateTexture(n, n, px.data(), "quadrants");
    }

    Frame Present() {
        device->Present();
        return Frame(*device);
    }

    std::unique_ptr<HeadlessDevice> device;
};

TEST_F(RenderHeadless, ScreenIsTheWholeSurface) {
    EXPECT_EQ(device->screenSize(), Vector2Int(kW, kH));
    EXPECT_EQ(device->screenRectInOutput(), Rect(0, 0, kW, kH));
    auto defaults = HeadlessDevice::Create();
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->screenSize(), Vector2Int(1080, 1920));
}

TEST_F(RenderHeadless, ClearFillsOnlyItsViewportCountedFromTheBottom) {
    device->Clear(WholeScreen(), Color::red());
    // This covers x 10 to 40 and y 5 to 25, so (12, 27) lies just above it. The probe at y = 83
    // would fall inside if y were counted from the top, where the rectangle would fill 65 to 85;
    // red there proves the direction.
    device->Clear({10, 5, 30, 20}, Color::blue());
    Frame f = Present();
    ASSERT_TRUE(f.ok);
    ASSERT_EQ(f.width, kW);
    ASSERT_EQ(f.height, kH);
    EXPECT_TRUE(Near(f.At(12, 7), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(38, 23), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(12, 27), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(12, kH - 7), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(45, 7), {255, 0, 0, 255}));
}

TEST_F(RenderHeadless, UntexturedTriangleLandsWhereItsCornersSay) {
    device->Clear(WholeScreen(), Color::black());
    DrawList list;
    // The sloping edge is the line x + y = 80. The probe (60, 14) adds up to 74 and is inside,
    // while (50, 50) adds up to 100 and is outside.
    const Vertex v[3] = {{{10, 10, 0}, Color::green(), {}},
                         {{70, 10, 0}, Color::green(), {}},
                         {{10, 70, 0}, Color::green(), {}}};
    const uint32_t idx[3] = {0, 1, 2};
    list.AddTriangles(nullptr, v, 3, idx, 3);
    device->Draw(PixelSpace(), WholeScreen(), list);
    Frame f = Present();
    EXPECT_TRUE(Near(f.At(15, 15), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(60, 14), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(14, 60), {0, 255, 0, 255}));
    // Beyond the hypotenuse, and below the bottom edge.
    EXPECT_TRUE(Near(f.At(50, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(30, 5), {0, 0, 0, 255}));
}

TEST_F(RenderHeadless, TexturedQuadKeepsTheTextureUpright) {
    auto texture = Quadrants();
    ASSERT_TRUE(texture);
    device->Clear(WholeScreen(), Color::black());
    DrawList list;
    // The quad spans x 20 to 60 and y 10 to 50, so the four colours meet at (40, 30).
    Quad(list, texture.get(), {20, 10, 40, 40}, Color::white());
    device->Draw(PixelSpace(), WholeScreen(), list);
    Frame f = Present();
    // Filtering blends near the middle lines; the outer parts of each quadrant are pure.
    EXPECT_TRUE(Near(f.At(24, 46), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(56, 46), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(24, 14), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(56, 14), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(f.At(65, 30), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(30, 55), {0, 0, 0, 255}));
}

TEST_F(RenderHeadless, TexturedQuadsSharingAnEdgeLeaveNoSeam) {
    // A sliced panel is a stack of textured quads; edges meant to land on pixel boundaries come
    // out of the matrix a hair either side of them.
    const uint8_t white[4] = {255, 255, 255, 255};
    auto texture = device->CreateTexture(1, 1, white, "white");
    ASSERT_TRUE(texture);
    device->Clear(WholeScreen(), Color::black());
    DrawList list;
    // In pixels this stack runs from y 3 to 90 in steps of 3, at x 12 to 60. Row 0 ends and row 1
    // starts at 6/90, and so on up the stack.
    for (int row = 0; row < 29; ++row) {
        const float y0 = (3.0f + row * 3) / kH, y1 = (6.0f + row * 3) / kH;
        Quad(list, texture.get(), Rect::MinMaxRect(0.1f, y0, 0.5f, y1), Color::white());
    }
    // Off the pixel grid, as a panel is while it scales.
    for (int row = 0; row < 30; ++row) {
        const float y0 = (3.3f + row * 2.7f) / kH, y1 = (6.0f + row * 2.7f) / kH;
        Quad(list, texture.get(), Rect::MinMaxRect(0.55f, y0, 0.9f, y1), Color::white());
    }
    device->Draw(Matrix4x4::Ortho(0, 1, 0, 1, -1, 1), WholeScreen(), list);
    Frame f = Present();
    int gaps = 0;
    // Rows 4 to 83 lie inside both stacks, with x = 30 in the first and x = 90 in the second.
    // Counting gaps over the 160 probes gives one result instead of a failure per pixel.
    for (int y = 4; y < 84; ++y)
        for (int x : {30, 90}) gaps += Near(f.At(x, y), {255, 255, 255, 255}) ? 0 : 1;
    EXPECT_EQ(gaps, 0);
}

TEST_F(RenderHeadless, QuadCornersTurnTheTextureWithThem) {
    auto texture = Quadrants();
    ASSERT_TRUE(texture);
    // Corners in the order bottom-left, top-left, top-right, bottom-right, and what the texture
    // shows there when upright.
    const Vector3 at[4] = {{20, 10, 0}, {20, 50, 0}, {60, 50, 0}, {60, 10, 0}};
    const Rgba upright[4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}};
    const int probe[4][2] = {{24, 14}, {24, 46}, {56, 46}, {56, 14}};
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE("quarter turns: " + std::to_string(turn));
        // Present closed the previous frame, so each turn begins its own on black.
        device->BeginFrame(Color::black());
        Vector3 corners[4];
        // The positions shift while the uv rectangle stays, which turns the picture. With turn =
        // 1, corner 0, the blue one, moves to (20, 50), so the probe at (24, 46) must read blue.
        for (int k = 0; k < 4; ++k) corners[k] = at[(k + turn) % 4];
        DrawList list;
        list.AddQuad(texture.get(), corners, {0, 0, 1, 1}, Color::white());
        device->Draw(PixelSpace(), WholeScreen(), list);
        Frame f = Present();
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Near(f.At(probe[(k + turn) % 4][0], probe[(k + turn) % 4][1]), upright[k]))
                << "corner " << k;
    }
}

TEST_F(RenderHeadless, UvRectangleSelectsPartOfTheTexture) {
    auto texture = Quadrants();
    ASSERT_TRUE(texture);
    device->Clear(WholeScreen(), Color::black());
    DrawList list;
    // The top-right texel (green), with v measured from the bottom.
    Quad(list, texture.get(), {20, 10, 40, 40}, Color::white(), {0.5f, 0.5f, 0.5f, 0.5f});
    device->Draw(PixelSpace(), WholeScreen(), list);
    Frame f = Present();
    EXPECT_TRUE(Near(f.At(24, 14), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(56, 46), {0, 255, 0, 255}));
}

TEST_F(RenderHeadless, VertexColourTintsTheTexture) {
    const uint8_t white[] = {255, 255, 255, 255};
    auto texture = device->CreateTexture(1, 1, white, "white");
    ASSERT_TRUE(texture);
    device->Clear(WholeScreen(), Color::black());
    DrawList list;
    // Texture and vertex colour multiply channel by channel: white at 0.5 is 127.5, expected as
    // 128. Without a texture the vertex colour stands alone, and 0.25 gives 64.
    Quad(list, texture.get(), {10, 10, 30, 30}, Color(1, 0.5f, 0, 1));
    Quad(list, nullptr, {60, 10, 30, 30}, Color(0.25f, 0.5f, 1, 1));
    device->Draw(PixelSpace(), WholeScreen(), list);
    Frame f = Present();
    EXPECT_TRUE(Near(f.At(25, 25), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(f.At(75, 25), {64, 128, 255, 255}));
}

TEST_F(RenderHeadless, AlphaBlendsOverWhatIsBelow) {
    const uint8_t halfRed[] = {255, 0, 0, 128};
    auto texture = device->CreateTexture(1, 1, halfRed, "half red");
    ASSERT_TRUE(texture);
    device->Clear(WholeScreen(), Color::blue());
    DrawList list;
    Quad(list, nullptr, {10, 10, 30, 30}, Color(1, 0, 0, 0.5f));
    Quad(list, texture.get(), {60, 10, 30, 30}, Color::white());
    // Vertex alpha and texture alpha multiply: a quarter of white over blue.
    Quad(list, texture.get(), {10, 50, 30, 30}, Color(1, 1, 1, 0.5f));
    device->Draw(PixelSpace(), WholeScreen(), list);
    Frame f = Present();
    // Half-opaque red over blue leaves about half of each. For the third quad the alpha is 0.5 ×
    // 0.5 = 0.25, so red is 64 and blue 191. The tolerance of 4 allows for rounding, as 128/255 is
    // slightly over a half.
    EXPECT_TRUE(Near(f.At(25, 25), {128, 0, 127, 255}, 4));
    EXPECT_TRUE(Near(f.At(75, 25), {128, 0, 127, 255}, 4));
    EXPECT_TRUE(Near(f.At(25, 65), {64, 0, 191, 255}, 4));
    EXPECT_TRUE(Near(f.At(75, 65), {0, 0, 255, 255}));
}

TEST_F(RenderHeadless, OrthographicCameraMapsIntoASubViewportAndIsClippedToIt) {
    device->Clear(WholeScreen(), Color::black());
    const Rect viewport{50, 30, 40, 20};
    device->Clear(viewport, Color::blue());
    // A camera seeing x -2..2, y -1..1; the quad fills its top-right quadrant and runs past the
    // view on the right, where the viewport must cut it.
    Matrix4x4 vp = Matrix4x4::Ortho(-2, 2, -1, 1, -1, 1);
    DrawList list;
    // Four units over 40 pixels make 10 pixels a unit, with the view's centre at (70, 40). The
    // quad would reach x = 170, but the viewport ends at 90, so (95, 45) must stay black.
    Quad(list, nullptr, {0, 0, 10, 1}, Color::green());
    device->Draw(vp, viewport, list);
    Frame f = Present();
    EXPECT_TRUE(Near(f.At(72, 45), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(88, 42), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(60, 45), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(72, 35), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(95, 45), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(72, 55), {0, 0, 0, 255}));
}

TEST_F(RenderHeadless, LaterCommandsDrawOverEarlierOnes) {
    const uint8_t white[] = {255, 255, 255, 255};
    auto texture = device->CreateTexture(1, 1, white, "white");
    device->Clear(WholeScreen(), Color::black());
    DrawList list;
    Quad(list, nullptr, {10, 10, 40, 40}, Color::red());
    Quad(list, texture.get(), {30, 30, 40, 40}, Color::green());
    Quad(list, nullptr, {50, 50, 30, 30}, Color::blue());
    // The first and third quads both lack a texture, but joining them in one command would put
    // blue under green, so the list must keep three.
    ASSERT_EQ(list.commands.size(), 3u);
    device->Draw(PixelSpace(), WholeScreen(), list);
    Frame f = Present();
    EXPECT_TRUE(Near(f.At(20, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(40, 40), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(60, 60), {0, 0, 255, 255}));
}

TEST_F(RenderHeadless, BuffersAreReusedAcrossFramesWithoutLeftovers) {
    DrawList big, small;
    // Eight squares fill the bottom strip up to x = 78. The next frame has a single quad, so
    // geometry left over from this one would show at (34, 4), inside the fourth square.
    for (int i = 0; i < 8; ++i) Quad(big, nullptr, {10.0f * i, 0, 8, 8}, Color::red());
    Quad(small, nullptr, {0, 40, 8, 8}, Color::green());
    device->Clear(WholeScreen(), Color::black());
    device->Draw(PixelSpace(), WholeScreen(), big);
    device->Present();
    device->BeginFrame(Color::black());
    device->Clear(WholeScreen(), Color::black());
    device->Draw(PixelSpace(), WholeScreen(), small);
    Frame f = Present();
    EXPECT_TRUE(Near(f.At(4, 44), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(34, 4), {0, 0, 0, 255}));
}

// What a frame draws, with the red square at `redAt`: under a translucent green one, beside a
// lone triangle (SDL's rasteriser).
void DrawScene(HeadlessDevice& device, Vector2 redAt) {
    // A call begins and presents its own frame, so it is one complete frame, and two devices given
    // the same redAt receive the same drawing.
    const Matrix4x4 pixels = Matrix4x4::Ortho(0, kW, 0, kH, -1, 1);
    const Rect whole{0, 0, kW, kH};
    device.BeginFrame(Color::black());
    device.Clear(whole, Color::black());
    DrawList list;
    const auto quad = [&](Rect r, Color c) {
        const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                    {r.xMin(), r.yMax(), 0},
                                    {r.xMax(), r.yMax(), 0},
                                    {r.xMax(), r.yMin(), 0}};
        list.AddQuad(nullptr, corners, {0, 0, 1, 1}, c);
    };
    quad({redAt.x, redAt.y, 20, 20}, Color::red());
    quad({20, 20, 30, 30}, Color(0, 1, 0, 0.5f));
    const Vertex triangle[3] = {{{80, 5, 0}, Color::white(), {}},
                                {{110, 20, 0}, Color::white(), {}},
                                {{95, 40, 0}, Color::white(), {}}};
    const uint32_t idx[3] = {0, 1, 2};
    list.AddTriangles(nullptr, triangle, 3, idx, 3);
    device.Draw(pixels, whole, list);
    device.Present();
}

TEST(RenderRegions, AMoveRedrawsOnlyWhereItChangedAndGivesTheWholeFrame) {
    auto regions = HeadlessDevice::Create(kW, kH);
    auto whole = HeadlessDevice::Create(kW, kH);
    ASSERT_TRUE(regions && whole);
    // With regions off this device repaints the whole frame, which makes it the reference for the
    // pixel comparison.
    whole->regionRedraw(false);
    DrawScene(*regions, {10, 10});
    EXPECT_TRUE(regions->lastFrameWhole()) << "nothing to compare the first frame with";

    // The red square leaves the green one's corner for open ground.
    DrawScene(*regions, {60, 60});
    DrawScene(*whole, {60, 60});
    ASSERT_FALSE(regions->lastFrameWhole());
    long long area = 0;
    // The limit is 120 × 90 / 4 = 2700 pixels. The move touches two squares of 20 × 20, 800 pixels
    // together, which leaves room for a margin around them but not for a redraw of most of the
    // screen.
    for (const auto& r : regions->lastFrameRects()) area += r.area();
    EXPECT_GT(area, 0);
    EXPECT_LT(area, kW * kH / 4);
    Frame a(*regions), b(*whole);
    EXPECT_TRUE(a.pixels == b.pixels) << "a redraw by regions left a trace";
    // In the first frame red covered both (15, 15) and (25, 25). The first must return to black.
    // The second must be blended afresh from black, where half green gives 128; blending over the
    // old pixel would keep some red.
    EXPECT_TRUE(Near(a.At(15, 15), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(a.At(25, 25), {0, 128, 0, 255}, 4)) << "the green over black, not over red";
    EXPECT_TRUE(Near(a.At(70, 70), {255, 0, 0, 255}));

    DrawScene(*regions, {60, 60});
    EXPECT_FALSE(regions->lastFrameWhole());
    EXPECT_TRUE(regions->lastFrameRects().empty()) << "nothing changed";
    EXPECT_TRUE(Frame(*regions).pixels == b.pixels);

    // The scene below is unchanged and would otherwise redraw nothing, so a whole frame can only
    // come from this request.
    regions->RedrawWhole();
    DrawScene(*regions, {60, 60});
    EXPECT_TRUE(regions->lastFrameWhole());
    regions->regionRedraw(false);
    DrawScene(*regions, {61, 60});
    EXPECT_TRUE(regions->lastFrameWhole());
}

TEST_F(RenderHeadless, BrokenListsAndForeignTexturesAreSkippedWithOneLog) {
    RenderTest::LogCapture log;
    auto other = HeadlessDevice::Create(8, 8);
    ASSERT_TRUE(other);
    const uint8_t white[] = {255, 255, 255, 255};
    auto foreign = other->CreateTexture(1, 1, white, "elsewhere");
    device->Clear(WholeScreen(), Color::black());
    DrawList list;
    // The texture belongs to another device, so this quad must be skipped without losing the red
    // one that follows.
    Quad(list, foreign.get(), {10, 10, 20, 20}, Color::white());
    Quad(list, nullptr, {40, 10, 20, 20}, Color::red());
    // This command asks for 600 indices, more than the list holds.
    list.commands.push_back({nullptr, 0, 600});
    // 9999 names a vertex the list does not have. The command pushed below covers just these last
    // three indices.
    list.indices.push_back(9999);
    list.indices.push_back(0);
    list.indices.push_back(1);
    list.commands.push_back({nullptr, static_cast<uint32_t>(list.indices.size() - 3), 3});
    for (int frame = 0; frame < 2; ++frame) device->Draw(PixelSpace(), WholeScreen(), list);
    Frame f = Present();
    EXPECT_TRUE(Near(f.At(20, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(50, 20), {255, 0, 0, 255}));
    // Three bad commands drawn twice leave two errors in all, so the log does not grow with each
    // frame that repeats them.
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(RenderHeadless, TexturesOutlivingTheirDeviceAreSafeToDrop) {
    const uint8_t white[] = {255, 255, 255, 255};
    auto texture = device->CreateTexture(1, 1, white, "white");
    ASSERT_TRUE(texture);
    // The device goes first while the texture is still held, so the texture must answer for its
    // size and then release itself with no device behind it.
    device.reset();
    EXPECT_EQ(texture->width(), 1);
    texture.reset();
}

TEST_F(RenderHeadless, BadTexturePixelsAreRefused) {
    RenderTest::LogCapture log;
    const uint8_t white[] = {255, 255, 255, 255};
    EXPECT_FALSE(device->CreateTexture(0, 4, white, "empty"));
    EXPECT_FALSE(device->CreateTexture(4, 4, nullptr, "no pixels"));
    // This asks for 1048576 pixels in a row while the array holds one, so the size must be refused
    // before any pixels are read.
    EXPECT_FALSE(device->CreateTexture(1 << 20, 1, white, "huge"));
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST_F(RenderHeadless, SavesThePresentedFrameAsPng) {
    RenderTest::TempDir dir;
    device->Clear(WholeScreen(), Color::black());
    device->Clear({0, 0, 20, 20}, Color::green());
    device->Present();
    std::string path = dir.File("frame.png");
    ASSERT_TRUE(device->SavePNG(path));
    // Read back through the loader of a second device.
    auto reader = HeadlessDevice::Create(kW, kH);
    ASSERT_TRUE(reader);
    // The reader's own loader creates the texture, because a texture made by the first device
    // would be foreign to this one and skipped.
    auto texture = reader->textures().Load(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), kW);
    EXPECT_EQ(texture->height(), kH);
    reader->BeginFrame(Color::black());
    DrawList list;
    Quad(list, texture.get(), WholeScreen(), Color::white());
    reader->Draw(PixelSpace(), WholeScreen(), list);
    reader->Present();
    Frame f(*reader);
    // The green square fills the bottom-left 20 × 20. An image flipped on the way out or back
    // would put it at y 70 to 90 and leave (5, 5) black.
    EXPECT_TRUE(Near(f.At(5, 5), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(5, 50), {0, 0, 0, 255}));
}

TEST_F(RenderHeadless, SavingToAnUnwritablePlaceFailsWithALog) {
    RenderTest::LogCapture log;
    device->Present();
    EXPECT_FALSE(device->SavePNG("/nonexistent-folder/frame.png"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("/nonexistent-folder/frame.png"), std::string::npos);
}

TEST_F(RenderHeadless, DeviceIsCurrentWhileItLives) {
    EXPECT_EQ(SdlRenderDevice::current(), device.get());
    EXPECT_EQ(TextureLoader::current(), &device->textures());
    EXPECT_EQ(TextRasterizer::current(), &device->text());
    // The loader and rasteriser belong to the device, so the current pointers to them have to
    // become null along with its own, or they would dangle.
    device.reset();
    EXPECT_EQ(SdlRenderDevice::current(), nullptr);
    EXPECT_EQ(TextureLoader::current(), nullptr);
    EXPECT_EQ(TextRasterizer::current(), nullptr);
}

}  // namespace
