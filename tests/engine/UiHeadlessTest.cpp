/*
 * Steps whole UI frames through the engine without a window and checks the pixels that come out.
 * The fixture sets up a small device, the UI and render systems, a camera and a canvas; a test
 * then adds its panels or text, steps the engine and reads the screen into a Frame. Scene changes
 * have to come before the step whose pixels should show them. Frame::At counts rows from the
 * bottom, as the canvas does, so at scale 1 a panel's rectangle can be compared with pixel
 * coordinates directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace Engine;
using RenderTest::Frame;
using RenderTest::Near;
using RenderTest::Rgba;

namespace {

// The whole path of a UI frame: canvas, layout, the render system and the headless device, on a
// 100 x 200 screen behind a camera that clears to blue.
class UiHeadless : public ::testing::Test {
public:
    void SetUp() override {
        device = HeadlessDevice::Create(100, 200);
        ASSERT_TRUE(device);
        engine.runtime().AddSubsystem<UISystem>();
        engine.runtime().AddSubsystem<RenderSystem>(device.get());
        GameObject* eye = GameObject::Create("camera");
        eye->transform()->position({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize(10);
        // The image tests read blue as "nothing was drawn here"; the text test replaces it before
        // its step.
        camera->backgroundColor(Color::blue());
        canvas = GameObject::Create("Canvas", nullptr, true)->AddComponent<Canvas>();
    }

    // With the anchors and the pivot at zero, `at` runs from the parent's lower left corner to the
    // panel's own, and sizeDelta is the full size because the anchors coincide. Offsets add up
    // through nesting: {0, 20} inside a parent at {10, 20} starts at (10, 40).
    Image* Panel(const char* name, Transform* parent, Rect at, Color color) {
        GameObject* go = GameObject::Create(name, parent, true);
        RectTransform* rt = go->rectTransform();
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->pivot({0, 0});
        rt->anchoredPosition(at.position());
        rt->sizeDelta(at.size());
        Image* image = go->AddComponent<Image>();
        image->color(color);
        return image;
    }

    Testing engine;
    std::unique_ptr<HeadlessDevice> device;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiHeadless, OverlayImagesLandOnTheirPixelsWithGroupAlpha) {
    Image* red = Panel("red", canvas->transform(), {10, 20, 30, 40}, Color::red());
    Image* green = Panel("green", red->transform(), {0, 20, 30, 20}, Color::green());
    // Half alpha over the red parent should give 255 * 0.5 = 127.5 in both red and green, hence
    // 128 with a tolerance of 4 below.
    green->gameObject()->AddComponent<CanvasGroup>()->alpha(0.5f);
    engine.Step();

    Frame f(*device);
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(Near(f.At(25, 30), {255, 0, 0, 255}));
    // Green covers x 10 to 40 and y 40 to 60, the upper half of red, so (25, 30) sees red alone
    // and (25, 50) sees the blend.
    EXPECT_TRUE(Near(f.At(25, 50), {128, 128, 0, 255}, 4));
    EXPECT_TRUE(Near(f.At(70, 100), {0, 0, 255, 255}));
    // Five pixels right of red's edge at x = 40, which catches a panel drawn too wide or shifted.
    EXPECT_TRUE(Near(f.At(45, 30), {0, 0, 255, 255}));
}

TEST_F(UiHeadless, CameraCanvasDrawsWhereItsWorldPlaneIs) {
    canvas->renderMode(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(camera);
    // The panel covers x 60 to 80 and y 100 to 120. The probes below are its middle, a point 10
    // pixels under it and one 10 pixels left of it, so an offset or a wrong scale in the camera's
    // plane shows up.
    Panel("yellow", canvas->transform(), {60, 100, 20, 20}, {1, 1, 0, 1});
    engine.Step();

    Frame f(*device);
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(Near(f.At(70, 110), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(70, 90), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(50, 110), {0, 0, 255, 255}));
}

TEST_F(UiHeadless, TextDrawsItsGlyphsInsideItsRect) {
    // On black, a bright pixel can only come from a glyph.
    camera->backgroundColor(Color::black());
    GameObject* go = GameObject::Create("label", canvas->transform(), true);
    RectTransform* rt = go->rectTransform();
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->anchoredPosition({10, 80});
    rt->sizeDelta({80, 50});
    Text* text = go->AddComponent<Text>();
    text->text("WW");
    text->fontSize(30);
    text->alignment(TextAnchor::MiddleCenter);
    engine.Step();

    Frame f(*device);
    ASSERT_TRUE(f.ok);
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x) {
            Rgba c = f.At(x, y);
            // The threshold of 64 keeps faint edge pixels from counting as lit.
            bool lit = c.r > 64 || c.g > 64 || c.b > 64;
            bool within = x >= 10 && x < 90 && y >= 80 && y < 130;
            (within ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    // The bounds tie the measured width to the drawing: two letters at size 30 need more than 20
    // units and still fit the 80 wide rect.
    EXPECT_GT(text->preferredWidth(), 20);
    EXPECT_LT(text->preferredWidth(), 80);
}

// A masked list of upright pieces (texel-for-pixel art, stretched and tinted art, a sliced panel,
// text) at fractional scales and scroll offsets. Clipping must give, pixel for pixel, what the
// unclipped list gives inside the mask's pixels (those whose centre it covers) and the bare
// background outside: pieces inside keep their place and texels, pieces cut at an edge their
// texels. (A slanted piece crossing an edge is cut as a polygon, whose slanted edges SDL's own
// triangle drawing may place a pixel apart from the uncut triangle's.)
TEST_F(UiHeadless, AMaskShowsExactlyTheUnclippedPixelsInsideIt) {
    std::vector<uint8_t> texels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &texels[static_cast<size_t>(y * 32 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 8);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = static_cast<uint8_t>((x ^ y) * 8);
            // Every fifth diagonal is half transparent, so blending is compared too; the colour
            // ramps make a shift by a single texel visible.
            p[3] = (x + y) % 5 == 0 ? 128 : 255;
        }
    std::shared_ptr<Texture> texture = device->CreateTexture(32, 32, texels.data(), "checks");
    ASSERT_TRUE(texture);
    auto whole = Sprite::Create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, 100, {6, 6, 6, 6});

    Image* view = Panel("view", canvas->transform(), {13, 31, 61, 97}, Color::white());
    view->color({0.2f, 0.2f, 0.2f, 1});
    RectMask2D* mask = view->gameObject()->AddComponent<RectMask2D>();
    // Zero alpha keeps the content panel itself invisible; it only carries the pieces, and moving
    // it scrolls them all.
    RectTransform* content = Panel("content", view->transform(), {0, 0, 61, 400}, {1, 1, 1, 0})->rectTransform();
    float y = 0;
    for (int row = 0; row < 6; ++row, y += 45) {
        // The x offset runs from -9 to 6 over the six rows, so the first three cross the mask's
        // left edge at 0. The stretched piece ends at 71 and crosses the right edge at 61, and the
        // label's rect crosses both.
        Image* exact = Panel("exact", content, {-9.0f + row * 3, y, 32, 32}, Color::white());
        exact->sprite(whole);
        Image* stretched = Panel("stretched", content, {30, y + 3, 41, 23}, {1, 0.8f, 0.6f, 0.9f});
        stretched->sprite(whole);
        Image* sliced = Panel("sliced", content, {5, y + 30, 50, 14}, Color::white());
        sliced->sprite(whole);
        sliced->type(Image::Type::Sliced);
        GameObject* label = GameObject::Create("label", content, true);
        RectTransform* rt = label->rectTransform();
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->pivot({0, 0});
        rt->anchoredPosition({-4, y + 12});
        rt->sizeDelta({70, 20});
        Text* text = label->AddComponent<Text>();
        text->text("Wave " + std::to_string(row));
        text->fontSize(17);
    }

    struct Case {
        float scale, scroll;
    };
    for (const Case c : {Case{1, 0}, Case{1, 37}, Case{0.7f, 11.3f}, Case{1.35f, 52.6f}, Case{0.5f, 101}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", scroll " + std::to_string(c.scroll));
        canvas->scaleFactor(c.scale);
        content->anchoredPosition({0, -c.scroll});
        // Each call renders one frame with the given switches and returns its pixels. Both
        // switches are set every time, so no call depends on the state the one before it left.
        auto draw = [&](bool masked, bool shown) {
            mask->enabled(masked);
            content->gameObject()->SetActive(shown);
            engine.Step();
            Frame f(*device);
            EXPECT_TRUE(f.ok);
            return f;
        };
        const Frame clipped = draw(true, true), unclipped = draw(false, true), bare = draw(false, false);
        // The mask's pixels: its edges rounded as the renderer rounds a rectangle's.
        const Rect clip = mask->ClipRect();
        // For a clip from x = 9.1 to 51.8 this gives 9 and 52, that is pixels 9 to 51, whose
        // centres 9.5 and 51.5 both lie inside.
        const int x0 = static_cast<int>(std::floor(clip.x + 0.5f));
        const int x1 = static_cast<int>(std::floor(clip.x + clip.width + 0.5f));
        // The flip to rows counted from the top comes before the rounding, because an edge on a
        // half would otherwise round the other way: 20.5 becomes 179.5 and then row 180, while
        // rounding first gives 21 and row 179.
        const int rowTop = static_cast<int>(std::floor(200 - (clip.y + clip.height) + 0.5f));
        const int rowBottom = static_cast<int>(std::floor(200 - clip.y + 0.5f));
        int wrong = 0, cut = 0;
        for (int py = 0; py < 200; ++py)
            for (int px = 0; px < 100; ++px) {
                const int row = 199 - py;
                const bool inside = px >= x0 && px < x1 && row >= rowTop && row < rowBottom;
                const Rgba got = clipped.At(px, py);
                const Rgba want = (inside ? unclipped : bare).At(px, py);
                if (got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a) {
                    // Only the first five differences are printed, but all are counted.
                    if (wrong++ < 5) ADD_FAILURE() << "pixel " << px << ", " << py << ": " << got << " not " << want;
                }
                const Rgba u = unclipped.At(px, py), b = bare.At(px, py);
                // Counts pixels outside the mask that the unclipped list paints. Without them the
                // comparison would also pass for a mask that does nothing.
                cut += !inside && (u.r != b.r || u.g != b.g || u.b != b.b);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(cut, 100) << "the list reaches past the mask, so the mask has something to cut";
    }
}

}  // namespace
