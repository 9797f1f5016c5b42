#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Testing.h"

using namespace Engine;
using RenderTest::Frame;
using RenderTest::Near;
using RenderTest::Rgba;

namespace {

// A whole frame through the real software device: the scene side's matrices and viewports must
// put sprites where the camera says they are.
class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        device = HeadlessDevice::Create(90, 160);
        ASSERT_TRUE(device);
        engine = std::make_unique<Testing>();
        engine->runtime().AddSubsystem<RenderSystem>(device.get());
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->position({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize(8);  // 9 x 16 world units: 10 pixels per unit
        camera->backgroundColor(Color::blue());
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        texture = device->CreateTexture(4, 4, white.data(), "white");
    }
    void TearDown() override {
        engine.reset();
        device.reset();
    }

    SpriteRenderer* Square(Vector3 position, Color color, int order = 0) {
        auto* sr = GameObject::Create("square")->AddComponent<SpriteRenderer>();
        sr->transform()->position(position);
        sr->sprite(Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
        sr->color(color);
        sr->sortingOrder(order);
        return sr;
    }

    Frame Render() {
        engine->Step();
        return Frame(*device);
    }

    std::unique_ptr<HeadlessDevice> device;
    std::unique_ptr<Testing> engine;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> texture;
};

TEST_F(RenderScene, SpritesLandWhereTheCameraSeesThem) {
    SpriteRenderer* red = Square({2, 4, 0}, Color::red());
    red->transform()->localScale({2, 2, 1});  // x 1..3, y 3..5: pixels 55..75, 110..130
    Square({-3, -6, 0}, Color::green());      // pixels 10..20, 15..25

    Frame f = Render();
    ASSERT_TRUE(f.ok);
    EXPECT_TRUE(Near(f.At(65, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(15, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f.At(45, 80), {0, 0, 255, 255}));  // background
    EXPECT_TRUE(Near(f.At(52, 120), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(f.At(65, 133), {0, 0, 255, 255}));

    // Screen points from the camera pick the same spot.
    Vector3 world = camera->ScreenToWorldPoint({65, 120, 10});
    EXPECT_NEAR(world.x, 2, 1e-4f);
    EXPECT_NEAR(world.y, 4, 1e-4f);
}

TEST_F(RenderScene, HigherSortingOrderCoversAndRotationTurnsTheQuad) {
    SpriteRenderer* over = Square({0, 0, 0}, Color::green(), 1);
    Square({0.4f, 0, 0}, Color::red(), 0);  // nearer the camera, yet under
    over->transform()->rotation(Quaternion::Euler(0, 0, 45));

    Frame f = Render();
    // Pixel (x, y) shows world ((x + 0.5) / 10 - 4.5, (y + 0.5) / 10 - 8).
    EXPECT_TRUE(Near(f.At(45, 84), {0, 255, 0, 255}));  // both cover it: the higher order wins
    EXPECT_TRUE(Near(f.At(53, 83), {255, 0, 0, 255}));  // red beside the diamond
    EXPECT_TRUE(Near(f.At(39, 80), {0, 255, 0, 255}));  // the diamond's tip, outside the unturned square
    EXPECT_TRUE(Near(f.At(40, 84), {0, 0, 255, 255}));  // the unturned square's corner, cut away
}

}  // namespace
