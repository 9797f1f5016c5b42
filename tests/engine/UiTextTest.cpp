/*
 * Checks when a Text asks for rasterising, what it asks for, and where it puts the result.
 * FakeRasterizer stands in for the real one: it logs each request and answers with sizes from
 * simple arithmetic, so expected widths and heights can be worked out by hand. TextFixture
 * installs it as the current rasterizer, sets up a 200 x 100 text reading "Hello" at size 20, and
 * takes it out again at the end. Tests then change the text, call mesh() and look at the log or
 * the vertices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/platform/Application.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Text.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Lays text out as if every glyph were half the pixel size wide and lines 1.25 times as tall,
// and remembers every request.
class FakeRasterizer : public TextRasterizer {
public:
    struct Call {
        std::string font;
        int pixelSize;
        std::string text;
        int wrapWidth;
        TextHorizontalAlign align;
    };

    Run Render(const std::string& fontPath, int pixelSize, const std::string& utf8, int wrapWidth,
               TextHorizontalAlign align) override {
        // Logged before the check for empty text, so empty requests count too.
        calls.push_back({fontPath, pixelSize, utf8, wrapWidth, align});
        if (utf8.empty()) return {};
        int glyph = pixelSize / 2;
        // Counts bytes, not characters, which is the same for the plain ASCII texts used here.
        // "Hello" at size 20 gives 5 * 10 = 50.
        int width = glyph * static_cast<int>(utf8.size());
        int lines = 1;
        // A wrap width of 0 means no wrapping.
        if (wrapWidth > 0 && width > wrapWidth) {
            // At least one glyph goes on a line, even when the wrap width is smaller than a glyph;
            // a count of zero would make the next line divide by zero.
            int perLine = std::max(1, wrapWidth / glyph);
            // Rounds up, so a partly filled last line counts: 20 glyphs at 10 a line make 2 lines,
            // 21 would make 3.
            lines = (static_cast<int>(utf8.size()) + perLine - 1) / perLine;
            width = perLine * glyph;
        }
        int height = LineHeight(fontPath, pixelSize) * lines;
        return {std::make_shared<FakeTexture>(width, height), {width, height}};
    }
    // Integer division drops the fraction: size 20 gives 25, but size 10 gives 12, not 12.5.
    int LineHeight(const std::string&, int pixelSize) override { return pixelSize * 5 / 4; }

    std::vector<Call> calls;
};

// A 200 x 100 text centred on the origin, on a canvas at scale 1.
class TextFixture : public UiFixture {
public:
    TextFixture() {
        TextRasterizer::current(&rasterizer);
        text = Place("text", canvas->transform(), {0, 0, 200, 100})->AddComponent<Text>();
        // Place() leaves the pivot in the corner; centring it makes the text's local rect run from
        // (-100, -50) to (100, 50), as the alignment table expects.
        text->rectTransform()->pivot({0.5f, 0.5f});
        text->font("/fonts/test.ttf");
        text->fontSize(20);
        text->text("Hello");
    }
    // The current rasterizer is a global pointer to a member of this fixture, so it must be
    // cleared before that member is destroyed.
    ~TextFixture() override { TextRasterizer::current(nullptr); }

    FakeRasterizer rasterizer;
    Text* text = nullptr;
};

// The log's length shows what triggers a new request. Repeated mesh() calls and a colour change
// add none; new text, a new font size and, while wrapping, a new width add one each.
TEST_F(TextFixture, RasterisesOnlyWhenWhatItShowsChanges) {
    text->mesh();
    text->mesh();
    text->color(Color::red());
    text->mesh();
    ASSERT_EQ(rasterizer.calls.size(), 1u);
    EXPECT_EQ(rasterizer.calls[0].font, "/fonts/test.ttf");
    EXPECT_EQ(rasterizer.calls[0].pixelSize, 20);
    EXPECT_EQ(rasterizer.calls[0].text, "Hello");
    EXPECT_EQ(rasterizer.calls[0].wrapWidth, 200);

    text->text("Hello there");
    text->mesh();
    text->fontSize(24);
    text->mesh();
    text->rectTransform()->sizeDelta({150, 100});
    text->mesh();
    ASSERT_EQ(rasterizer.calls.size(), 4u);
    EXPECT_EQ(rasterizer.calls[3].wrapWidth, 150);

    // Without wrapping the width no longer matters.
    text->horizontalOverflow(HorizontalWrapMode::Overflow);
    text->mesh();
    text->rectTransform()->sizeDelta({300, 100});
    text->mesh();
    // The switch to overflow makes the fifth request, with wrap width 0. The later change to 300
    // wide adds none.
    ASSERT_EQ(rasterizer.calls.size(), 5u);
    EXPECT_EQ(rasterizer.calls[4].wrapWidth, 0);
}

// Text is rasterised in screen pixels and laid out in canvas units. At scale 0.5, size 20 becomes
// 10 pixels and the 200 wide rect wraps at 100; the finished run is divided by the scale again.
// The height comes out as 24, not 25, because the fake rounds 12.5 down to 12 first.
TEST_F(TextFixture, RasterisesAtTheCanvasScale) {
    Screen::size({540, 960});
    canvas->scaleFactor(0.5f);
    engine.Step();
    const DrawList& m = text->mesh();
    ASSERT_FALSE(rasterizer.calls.empty());
    EXPECT_EQ(rasterizer.calls.back().pixelSize, 10);
    EXPECT_EQ(rasterizer.calls.back().wrapWidth, 100);
    // 5 glyphs of 5 pixels by 12 pixels make 25 x 12 pixels, twice that in canvas units.
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_NEAR(m.vertices[2].position.x - m.vertices[0].position.x, 50, 1e-3f);
    EXPECT_NEAR(m.vertices[2].position.y - m.vertices[0].position.y, 24, 1e-3f);
    EXPECT_NEAR(text->preferredWidth(), 50, 1e-3f);
}

struct AlignCase {
    const char* name;
    TextAnchor anchor;
    TextHorizontalAlign lineAlign;
    Vector2 bottomLeft;  // the 50 x 25 run in the rect (-100, -50)..(100, 50)
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class AlignTable : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

// The anchor is used twice: it places the whole run in the rect, and its horizontal part goes to
// the rasterizer to align the lines within the run. Vertex 0 is the lower-left corner, vertex 2
// the upper right.
TEST_P(AlignTable, RunIsPlacedInTheRectByTheAlignment) {
    text->alignment(GetParam().anchor);
    const DrawList& m = text->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    ExpectNear(Vector2(m.vertices[0].position), GetParam().bottomLeft);
    ExpectNear(Vector2(m.vertices[2].position), GetParam().bottomLeft + Vector2{50, 25});
    ExpectNear(m.vertices[0].uv, {0, 0});
    ExpectNear(m.vertices[2].uv, {1, 1});
    EXPECT_EQ(rasterizer.calls.back().align, GetParam().lineAlign);
}

using A = TextAnchor;
using H = TextHorizontalAlign;
// MiddleRight, traced: x = 100 - 50 = 50 and y = -25 / 2 = -12.5. For the upper cases y = 50 - 25
// = 25.
INSTANTIATE_TEST_SUITE_P(Cases, AlignTable,
                         ::testing::Values(AlignCase{"UpperLeft", A::UpperLeft, H::Left, {-100, 25}},
                                           AlignCase{"UpperCenter", A::UpperCenter, H::Center, {-25, 25}},
                                           AlignCase{"MiddleRight", A::MiddleRight, H::Right, {50, -12.5f}},
                                           AlignCase{
                                               "MiddleCenter", A::MiddleCenter, H::Center, {-25, -12.5f}},
                                           AlignCase{"LowerLeft", A::LowerLeft, H::Left, {-100, -50}},
                                           AlignCase{"LowerRight", A::LowerRight, H::Right, {50, -50}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFixture, WrappedTextReportsItsPreferredSize) {
    text->text("abcdefghijklmnopqrst");  // 20 glyphs of 10: 200 wide in one line
    text->rectTransform()->sizeDelta({100, 100});
    // The preferred width ignores wrapping and stays 200 although the rect is 100 wide, while the
    // preferred height does depend on the rect's width. Both are read before mesh() is called.
    EXPECT_NEAR(text->preferredWidth(), 200, 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), 50, 1e-3f);  // two lines of 25
    const DrawList& m = text->mesh();
    EXPECT_NEAR(m.vertices[2].position.y - m.vertices[0].position.y, 50, 1e-3f);
}

TEST_F(TextFixture, DrawsAndMeasuresNothingWithoutARasterizer) {
    TextRasterizer::current(nullptr);
    EXPECT_TRUE(text->mesh().vertices.empty());
    EXPECT_EQ(text->preferredWidth(), 0);
    EXPECT_EQ(text->preferredHeight(), 0);
    // One arriving later is picked up.
    TextRasterizer::current(&rasterizer);
    // Nothing on the text changed in between, so the earlier empty result must not be kept as if
    // it were up to date.
    EXPECT_EQ(text->mesh().vertices.size(), 4u);
}

TEST_F(TextFixture, EmptyTextDrawsNothing) {
    text->text("");
    EXPECT_TRUE(text->mesh().vertices.empty());
}

TEST_F(TextFixture, DefaultFontIsTheGamesFont) {
    Text* plain = Place("plain", canvas->transform(), {0, 0, 10, 10})->AddComponent<Text>();
    EXPECT_EQ(plain->font(), Application::dataPath() + "/fonts/Quicksand-Regular.ttf");
    // A size of zero is ignored, and the 20 set by the fixture stays.
    text->fontSize(0);
    EXPECT_EQ(text->fontSize(), 20);
}

}  // namespace
