/*
 * Draws small UI scenes through the real layout and render systems into an in-memory device, then
 * reads pixels back to see that shapes land where their rects say. Each test builds its scene on
 * the fixture's canvas, steps one frame and only then captures the result. Sample points are
 * chosen inside and just outside each rect, with y counted from the bottom.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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
    // Uses SetUp rather than a constructor because ASSERT_TRUE returns from its function, which a
    // constructor does not allow; a failure here also skips the test body.
    void SetUp() override {
        device = HeadlessDevice::Create(100, 200);
        ASSERT_TRUE(device);
        engine.runtime().AddSubsystem<UISystem>();
        engine.runtime().AddSubsystem<RenderSystem>(device.get());
        GameObject* eye = GameObject::Create("camera");
        eye->transform()->position({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize(10);
        camera->backgroundColor(Color::blue());
        canvas = GameObject::Create("Canvas", nullptr, true)->AddComponent<Canvas>();
    }

    // With anchors and pivot at zero, the rect's position is its bottom-left corner measured from
    // the parent's bottom-left, so the numbers read as pixels on this screen.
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
    // Relative to red at 10, 20, so green covers 10..40 by 40..60, the upper half of red.
    Image* green = Panel("green", red->transform(), {0, 20, 30, 20}, Color::green());
    green->gameObject()->AddComponent<CanvasGroup>()->alpha(0.5f);
    engine.Step();

    Frame f(*device);
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(Near(f.At(25, 30), {255, 0, 0, 255}));
    // Green at half alpha over red gives half of each, about 128, 128, 0; the tolerance leaves
    // room for rounding in the blend.
    EXPECT_TRUE(Near(f.At(25, 50), {128, 128, 0, 255}, 4));
    EXPECT_TRUE(Near(f.At(70, 100), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(45, 30), {0, 0, 255, 255}));
}

TEST_F(UiHeadless, CameraCanvasDrawsWhereItsWorldPlaneIs) {
    canvas->renderMode(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(camera);
    Panel("yellow", canvas->transform(), {60, 100, 20, 20}, {1, 1, 0, 1});
    engine.Step();

    Frame f(*device);
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(Near(f.At(70, 110), {255, 255, 0, 255}));
    // Yellow spans 60..80 by 100..120: this point is just below it and the next just left of it,
    // so a shifted or wrongly scaled plane would show.
    EXPECT_TRUE(Near(f.At(70, 90), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(50, 110), {0, 0, 255, 255}));
}

TEST_F(UiHeadless, TextDrawsItsGlyphsInsideItsRect) {
    // On black, a pixel with any bright channel must come from a glyph.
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
            // Faint edge pixels stay under the threshold and are not counted.
            bool lit = c.r > 64 || c.g > 64 || c.b > 64;
            bool within = x >= 10 && x < 90 && y >= 80 && y < 130;
            (within ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    // Above 20 the text has a real width, and below 80 both letters fit the rect on one line.
    EXPECT_GT(text->preferredWidth(), 20);
    EXPECT_LT(text->preferredWidth(), 80);
}

}  // namespace
