/*
 * Renders text from real font files and checks the result both as data, the run's size and
 * texture, and as pixels, by drawing the run on a headless device and reading the frame back.
 * Tests of look and layout use the device's own rasterizer, while those of the cache build
 * separate ones with limits of their own. A run shares its texture with the cache, so a test makes
 * a run held or unheld by keeping or dropping it. The order of requests matters there, since
 * asking for a run also marks it as recently used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/SdlTextRasterizer.h"
#include "engine/render/Texture.h"

using namespace Engine;
using RenderTest::Frame;
using RenderTest::Rgba;

namespace {

const std::string kFont = std::string(TRIO_SOURCE_ASSETS) + "/fonts/Quicksand-Regular.ttf";
const std::string kBold = std::string(TRIO_SOURCE_ASSETS) + "/fonts/Quicksand-Bold.ttf";

class RenderText : public ::testing::Test {
protected:
    void SetUp() override {
        device = HeadlessDevice::Create(kSize, kSize);
        ASSERT_TRUE(device);
    }

    // Draws the run at its pixel size from the screen's bottom-left corner, over transparent black.
    Frame Show(const TextRasterizer::Run& run, Color tint) {
        device->BeginFrame(Color::clear());
        DrawList list;
        float w = static_cast<float>(run.size.x), h = static_cast<float>(run.size.y);
        const Vector3 corners[4] = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
        list.AddQuad(run.texture.get(), corners, {0, 0, 1, 1}, tint);
        // One world unit is one screen pixel here, so the run is drawn unscaled and frame
        // coordinates match the run's own pixels.
        device->Draw(Matrix4x4::Ortho(0, kSize, 0, kSize, -1, 1), {0, 0, kSize, kSize}, list);
        device->Present();
        return Frame(*device);
    }

    // The leftmost opaque column among the rows from `fromRow` to `toRow` (counted from the bottom).
    static int LeftmostInk(const Frame& f, int fromRow, int toRow) {
        for (int x = 0; x < f.width; ++x)
            for (int y = fromRow; y < toRow; ++y)
                if (f.At(x, y).a > 128) return x;
        // No ink in those rows. Callers must rule this out before they compare columns. The row
        // `toRow` itself isn't searched.
        return -1;
    }

    static constexpr int kSize = 512;
    std::unique_ptr<HeadlessDevice> device;
};

TEST_F(RenderText, RendersWhiteGlyphsThatTheVertexColourTints) {
    SdlTextRasterizer& text = device->text();
    auto run = text.Render(kFont, 32, "Trio Tiles", 0, TextHorizontalAlign::Left);
    ASSERT_TRUE(run.texture);
    EXPECT_GT(run.size.x, 60);
    EXPECT_GE(run.size.y, 32);
    EXPECT_EQ(run.size.x, run.texture->width());
    EXPECT_EQ(run.size.y, run.texture->height());

    Frame white = Show(run, Color::white());
    int opaqueWhite = white.Count([](Rgba c) { return c.a == 255 && c.r > 250 && c.g > 250 && c.b > 250; });
    EXPECT_GT(opaqueWhite, 100);
    // Transparent between the glyphs.
    EXPECT_GT(white.Count([](Rgba c) { return c.a == 0; }), kSize * kSize / 2);

    Frame red = Show(run, Color(1, 0, 0, 1));
    EXPECT_GT(red.Count([](Rgba c) { return c.a == 255 && c.r > 250 && c.g < 5 && c.b < 5; }), 100);
    // The tint multiplies the glyph colour, so a red one leaves no green anywhere, not even on the
    // soft edges of the glyphs.
    EXPECT_EQ(red.Count([](Rgba c) { return c.g > 5; }), 0);
}

TEST_F(RenderText, WrapsAtTheGivenWidth) {
    SdlTextRasterizer& text = device->text();
    const std::string line = "Match three tiles of a kind to clear them from the board";
    auto single = text.Render(kFont, 28, line, 0, TextHorizontalAlign::Left);
    auto wrapped = text.Render(kFont, 28, line, 200, TextHorizontalAlign::Left);
    ASSERT_TRUE(single.texture);
    ASSERT_TRUE(wrapped.texture);
    EXPECT_LE(wrapped.size.x, 200);
    // The line is over 400 pixels wide unwrapped (checked below), so at 200 it needs at least
    // three lines. The 2 pixels allow for a last line slightly shorter than the line height.
    EXPECT_GE(wrapped.size.y, 3 * text.LineHeight(kFont, 28) - 2);
    EXPECT_GT(single.size.x, 400);
    EXPECT_LT(single.size.y, 2 * text.LineHeight(kFont, 28));
    // A line break starts a new line even without a width.
    auto twoLines = text.Render(kFont, 28, "Level\n12", 0, TextHorizontalAlign::Left);
    ASSERT_TRUE(twoLines.texture);
    EXPECT_GE(twoLines.size.y, 2 * text.LineHeight(kFont, 28) - 2);
}

TEST_F(RenderText, AlignmentPlacesShortLinesWithinTheWrapWidth) {
    SdlTextRasterizer& text = device->text();
    const std::string words = "Wonderful\nok";
    auto left = text.Render(kFont, 40, words, 400, TextHorizontalAlign::Left);
    auto center = text.Render(kFont, 40, words, 400, TextHorizontalAlign::Center);
    auto right = text.Render(kFont, 40, words, 400, TextHorizontalAlign::Right);
    ASSERT_TRUE(left.texture && center.texture && right.texture);
    // The second line sits in the lower half of the run.
    auto secondLineStart = [&](const TextRasterizer::Run& run) {
        // Rows count from the bottom, so 0 to half the height covers the second line and leaves
        // out the long first one.
        return LeftmostInk(Show(run, Color::white()), 0, run.size.y / 2);
    };
    int l = secondLineStart(left), c = secondLineStart(center), r = secondLineStart(right);
    // Rules out the -1 for no ink; with it, the two comparisons below could pass on a blank
    // left-aligned run.
    EXPECT_GE(l, 0);
    EXPECT_GT(c, l + 20);
    EXPECT_GT(r, c + 20);
}

TEST_F(RenderText, RunsAreCachedAndTheLeastRecentlyUsedGoesFirst) {
    SdlTextRasterizer text(*device, 2);
    auto a = text.Render(kFont, 24, "A", 0, TextHorizontalAlign::Left);
    auto b = text.Render(kFont, 24, "B", 0, TextHorizontalAlign::Left);
    ASSERT_TRUE(a.texture && b.texture);
    EXPECT_EQ(text.Render(kFont, 24, "A", 0, TextHorizontalAlign::Left).texture, a.texture);
    // Different size, font, wrap or alignment: a different run.
    EXPECT_NE(text.Render(kFont, 25, "A", 0, TextHorizontalAlign::Left).texture, a.texture);
    EXPECT_NE(text.Render(kBold, 24, "B", 0, TextHorizontalAlign::Left).texture, b.texture);
    // Four different runs have been asked for by now, but the limit given to the constructor is 2.
    EXPECT_EQ(text.cachedRuns(), 2);

    SdlTextRasterizer lru(*device, 2);
    auto x = lru.Render(kFont, 24, "x", 0, TextHorizontalAlign::Left);
    auto y = lru.Render(kFont, 24, "y", 0, TextHorizontalAlign::Left);
    lru.Render(kFont, 24, "x", 0, TextHorizontalAlign::Left);
    lru.Render(kFont, 24, "z", 0, TextHorizontalAlign::Left);
    // x must be asked for before y. The cache holds x and z here, and rendering y again drops the
    // older of them: with y first that would be x, and this check would fail.
    EXPECT_EQ(lru.Render(kFont, 24, "x", 0, TextHorizontalAlign::Left).texture, x.texture);
    // The old y run is still held, so its texture's address can't be reused and the comparison is
    // a true one.
    EXPECT_NE(lru.Render(kFont, 24, "y", 0, TextHorizontalAlign::Left).texture, y.texture);
}

TEST_F(RenderText, UnheldRunsStayWithinThePixelBudgetOldestFirstAndHeldOnesAreKept) {
    auto render = [](SdlTextRasterizer& text, const std::string& s) {
        return text.Render(kFont, 30, s, 0, TextHorizontalAlign::Left);
    };
    SdlTextRasterizer probe(*device, 100, 1u << 30);
    // The area of one label in pixels, the unit of the budget below. The cast comes first so that
    // the product is computed as size_t.
    const size_t one =
        static_cast<size_t>(render(probe, "Level 10").size.x) * render(probe, "Level 10").size.y;
    ASSERT_GT(one, 0u);

    // Room for about three unheld labels of that size.
    SdlTextRasterizer text(*device, 100, one * 3 + one / 2);
    auto held = render(text, "Level 10");  // a label on screen keeps its run
    Vector2Int firstSize;
    std::weak_ptr<Texture> oldest;
    {
        // Held only within this block. Once it closes, the cache has the sole strong reference and
        // the weak pointer shows when that goes.
        const auto first = render(text, "Level 11");
        firstSize = first.size;
        oldest = first.texture;
    }
    std::weak_ptr<Texture> second = render(text, "Level 12").texture;
    for (int i = 13; i < 20; ++i) {
        const auto shown = render(text, "Level " + std::to_string(i));
        // The run in `shown` is still held at this point, so it isn't part of the unheld count
        // until the next turn.
        EXPECT_LE(text.unheldPixels(), one * 3 + one / 2) << i;
    }
    // The oldest unheld runs went and were freed; the held one is still the cache's.
    EXPECT_TRUE(oldest.expired());
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(render(text, "Level 10").texture, held.texture);
    // One reference is the returned run's and the other the cache's; a count of 1 would mean the
    // cache had not kept it.
    EXPECT_EQ(render(text, "Level 19").texture.use_count(), 2);  // the newest is still cached
    // A dropped run renders again, as good as before.
    const auto again = render(text, "Level 11");
    ASSERT_TRUE(again.texture);
    EXPECT_EQ(again.size.x, firstSize.x);
    EXPECT_EQ(again.size.y, firstSize.y);

    // Once let go, the held run counts against the budget and goes in its turn.
    std::weak_ptr<Texture> released = held.texture;
    held.texture.reset();
    // Six more labels, each dropped at once, overrun a budget of three and a half, so the released
    // run must go as well.
    for (int i = 20; i < 26; ++i) render(text, "Level " + std::to_string(i));
    EXPECT_TRUE(released.expired());
}

TEST_F(RenderText, BadFontsAndSizesLogOnceAndGiveEmptyRuns) {
    RenderTest::LogCapture log;
    SdlTextRasterizer& text = device->text();
    const std::string missing = "/no/such/font.ttf";
    for (int i = 0; i < 3; ++i) {
        auto run = text.Render(missing, 24, "Hello", 0, TextHorizontalAlign::Left);
        EXPECT_FALSE(run.texture);
        EXPECT_EQ(run.size, Vector2Int(0, 0));
    }
    EXPECT_EQ(text.LineHeight(missing, 24), 0);
    // Three renders and a LineHeight call with the same missing font make a single error between
    // them.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(missing), std::string::npos);

    EXPECT_FALSE(text.Render(kFont, 0, "Hello", 0, TextHorizontalAlign::Left).texture);
    EXPECT_FALSE(text.Render(kFont, 100000, "Hello", 0, TextHorizontalAlign::Left).texture);
    // The missing font's error plus one for each of the two sizes, 0 and 100000.
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST_F(RenderText, TextTooWideForATextureLogsOnceAndGivesAnEmptyRun) {
    RenderTest::LogCapture log;
    const std::string wide(1000, 'W');
    for (int frame = 0; frame < 3; ++frame) {
        auto run = device->text().Render(kFont, 64, wide, 0, TextHorizontalAlign::Left);
        EXPECT_FALSE(run.texture);
        EXPECT_EQ(run.size, Vector2Int(0, 0));
    }
    // The failure is remembered: asking for the same text on three frames running logs it just the
    // first time.
    EXPECT_EQ(log.errors().size(), 1u);
    // Wrapped, the same text fits.
    EXPECT_TRUE(device->text().Render(kFont, 64, wide, 1000, TextHorizontalAlign::Left).texture);
}

TEST_F(RenderText, EmptyTextIsAnEmptyRunWithoutComplaint) {
    RenderTest::LogCapture log;
    auto run = device->text().Render(kFont, 24, "", 0, TextHorizontalAlign::Left);
    EXPECT_FALSE(run.texture);
    EXPECT_EQ(run.size, Vector2Int(0, 0));
    EXPECT_TRUE(log.errors().empty());
    // At size 24 a line is taller than 24 pixels, so the font size can't stand in for the line
    // height.
    EXPECT_GT(device->text().LineHeight(kFont, 24), 24);
}

}  // namespace
