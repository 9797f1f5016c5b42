#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/testing/Testing.h"

using namespace Engine;
using RenderTest::Frame;
using RenderTest::Near;

namespace {

// The whole path a game frame takes: a sprite loaded from an SVG, a camera, the render system,
// the headless device.
TEST(RenderHeadlessScene, SpriteSeenByACameraLandsOnItsPixels) {
    RenderTest::TempDir dir;
    std::string svg = dir.File("square.svg");
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                          "<rect width=\"8\" height=\"4\" fill=\"#ff0000\"/>"
                          "<rect y=\"4\" width=\"8\" height=\"4\" fill=\"#00ff00\"/></svg>";

    Testing engine;
    auto device = HeadlessDevice::Create(100, 200);
    ASSERT_TRUE(device);
    engine.runtime().AddSubsystem<RenderSystem>(device.get());

    GameObject* eye = GameObject::Create("camera");
    eye->transform()->position({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic(true);
    camera->orthographicSize(10);  // 20 units over 200 pixels
    camera->backgroundColor(Color::blue());

    // 50 x 50 pixels at 10 per unit: 5 units square, centred 2 units right of the middle.
    auto sprite = TextureLoader::current()->LoadSprite(svg, 10, {0.5f, 0.5f}, 50, 50);
    ASSERT_TRUE(sprite);
    GameObject* tile = GameObject::Create("tile");
    tile->transform()->position({2, 0, 0});
    tile->AddComponent<SpriteRenderer>()->sprite(sprite);

    engine.Step();
    Frame f(*device);
    ASSERT_TRUE(f.ok);
    // On screen: 50 pixels square about (70, 100), red on top, green below.
    EXPECT_TRUE(Near(f.At(70, 115), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(70, 85), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(40, 100), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(70, 130), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(99, 100), {0, 0, 255, 255}));
}

}  // namespace
