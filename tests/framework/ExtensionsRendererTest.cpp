/*
 * Checks SetAlpha and GetRendererBounds on game objects built in a live engine, which the fixture
 * holds for the length of a test. The fixture's helper places an object and gives it a sprite of
 * fixed size, so that the expected bounds can be worked out by hand. Null arguments must give a
 * fallback result and one log entry, which a LogCapture counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Testing.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsGameObject.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsSpriteRenderer.h"
#include "tests/framework/LogCapture.h"

using Engine::Bounds;
using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

class ExtensionsRendererFixture : public ::testing::Test {
protected:
    // A 2 x 1 unit sprite centred on its pivot.
    SpriteRenderer* Renderer(GameObject* go, Vector3 position) {
        go->transform()->position(position);
        auto* r = go->AddComponent<SpriteRenderer>();
        // 200 x 100 pixels at 100 pixels per unit with the pivot at pixel (100, 50): the bounds
        // reach 1 unit to each side and 0.5 up and down from the position.
        r->sprite(std::make_shared<Engine::Sprite>(nullptr, Engine::Rect{0, 0, 200, 100},
                                                   Engine::Vector2{100, 50}, 100));
        return r;
    }

    Engine::Testing engine;
};

TEST_F(ExtensionsRendererFixture, SetAlphaKeepsTheOtherChannels) {
    SpriteRenderer* r = Renderer(GameObject::Create("s"), {});
    r->color({0.2f, 0.4f, 0.6f, 1});
    QorFramework::ExtensionsSpriteRenderer::SetAlpha(r, 0.25f);
    EXPECT_EQ(r->color(), Engine::Color(0.2f, 0.4f, 0.6f, 0.25f));

    // Installed after the first call, so the count covers the null call alone.
    FrameworkTests::LogCapture log;
    QorFramework::ExtensionsSpriteRenderer::SetAlpha(nullptr, 1);
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(ExtensionsRendererFixture, RendererBoundsEncloseTheObjectAndItsDescendants) {
    GameObject* root = GameObject::Create("root");
    // Away from the origin on purpose: without a renderer the result is default Bounds, not an
    // empty box at the object's position.
    root->transform()->position({50, 50, 0});
    EXPECT_EQ(QorFramework::ExtensionsGameObject::GetRendererBounds(root), Bounds());

    GameObject* a = GameObject::Create("a", root->transform());
    Renderer(a, {0, 0, 0});
    GameObject* deep = GameObject::Create("deep", GameObject::Create("middle", a->transform())->transform());
    Renderer(deep, {4, 3, 1});
    Bounds b = QorFramework::ExtensionsGameObject::GetRendererBounds(root);
    // The first sprite covers x -1..1 and y -0.5..0.5, the one at (4, 3, 1) covers x 3..5 and y
    // 2.5..3.5. Root's own (50, 50, 0) must not be enclosed.
    ExpectNear(b.min(), {-1, -0.5f, 0});
    ExpectNear(b.max(), {5, 3.5f, 1});

    deep->SetActive(false);  // inactive renderers draw nothing and do not count
    b = QorFramework::ExtensionsGameObject::GetRendererBounds(root);
    ExpectNear(b.min(), {-1, -0.5f, 0});
    ExpectNear(b.max(), {1, 0.5f, 0});

    FrameworkTests::LogCapture log;
    EXPECT_EQ(QorFramework::ExtensionsGameObject::GetRendererBounds(nullptr), Bounds());
    EXPECT_EQ(log.entries.size(), 1u);
}

}  // namespace
