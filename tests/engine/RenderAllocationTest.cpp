/*
 * Proves that drawing a settled scene does no heap work. The global new operators are replaced by
 * ones that go through a single counting allocator, and the delete operators free with the
 * matching call. The test builds a board of sprites plus a small canvas, runs some frames so that
 * buffers reach their size, then switches counting on for a hundred frames and expects zero. A
 * behaviour that keeps turning one stone gives each of those frames something new to draw.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

// Every C++ allocation of this test binary passes here; only counted while a test asks.
namespace {
// Both atomics are constant-initialised, so allocations made by other static initialisers already
// see counting as off. Relaxed order is enough because no other data is published through them.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// The nothrow forms too: whatever the deletes below free must come from malloc.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace Engine;

namespace {

// Turns one stone a little every frame, so every frame is drawn anew.
class Spinner : public Behaviour {
public:
    // Not owned, and Update uses it without a check, so it has to be set before the first frame.
    Transform* target = nullptr;

protected:
    void Update() override { target->localRotation(target->localRotation() * Quaternion::Euler({0, 0, 1})); }
};

TEST(RenderAllocation, SteadyFramesOfABigBoardAllocateNothing) {
    auto device = HeadlessDevice::Create(270, 480);
    ASSERT_TRUE(device);
    // Declared after the device, so it is destroyed first, while the raw pointer given to
    // RenderSystem is still valid.
    Testing engine;
    engine.runtime().AddSubsystem<UISystem>();
    engine.runtime().AddSubsystem<RenderSystem>(device.get());

    GameObject* eye = GameObject::Create("camera");
    eye->transform()->position({0, 0, -10});
    eye->AddComponent<Camera>()->orthographicSize(8);
    std::vector<uint8_t> pixels(16 * 16 * 4, 200);
    auto face = device->CreateTexture(16, 16, pixels.data(), "face");
    auto icon = device->CreateTexture(16, 16, pixels.data(), "icon");
    auto faceSprite = Sprite::Create(face, {0, 0, 16, 16}, {0.5f, 0.5f}, 16);
    auto iconSprite = Sprite::Create(icon, {0, 0, 16, 16}, {0.5f, 0.5f}, 20);
    // 189 stones over five layers, each a face with an icon on it.
    Transform* first = nullptr;
    for (int i = 0; i < 189; ++i) {
        GameObject* stone = GameObject::Create("stone");
        // Stone 100 lands at x = 100 % 9 - 4 = -3, y = 100 / 9 % 11 - 5 = -5, z = -0.2. Rows wrap
        // after 99 stones, so later stones overlap earlier ones.
        stone->transform()->position({static_cast<float>(i % 9) - 4, static_cast<float>(i / 9 % 11) - 5,
                                      -0.1f * static_cast<float>(i / 45)});
        auto* r = stone->AddComponent<SpriteRenderer>();
        r->sprite(faceSprite);
        // Faces take even orders and icons the odd one above: layer 2 uses 4 and 5, so an icon
        // sorts over its own layer's faces and under the next layer's.
        r->sortingOrder(i / 45 * 2);
        GameObject* glyph = GameObject::Create("icon", stone->transform());
        auto* g = glyph->AddComponent<SpriteRenderer>();
        g->sprite(iconSprite);
        g->sortingOrder(i / 45 * 2 + 1);
        if (!first) first = stone->transform();
    }
    Canvas* canvas = GameObject::Create("canvas", nullptr, true)->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("panel", canvas->transform(), true);
    panel->rectTransform()->sizeDelta({200, 60});
    panel->AddComponent<Image>()->color(Color::blue());
    GameObject* label = GameObject::Create("label", canvas->transform(), true);
    label->rectTransform()->sizeDelta({200, 60});
    label->AddComponent<Text>()->text("Level 60");
    GameObject::Create("spinner")->AddComponent<Spinner>()->target = first;

    // The first frames size every buffer and cache.
    engine.Step(10);
    const uint64_t drawnBefore = engine.runtime().framesDrawn();
    g_allocations = 0;
    g_counting = true;
    engine.Step(100);
    // Counting stops before the expectations, whose own allocations would otherwise be included.
    g_counting = false;
    // Without this check, skipped frames would let the zero below pass without proving anything.
    EXPECT_EQ(engine.runtime().framesDrawn() - drawnBefore, 100u) << "every counted frame was drawn";
    EXPECT_EQ(g_allocations.load(), 0);
    // Two renderers on each of 189 stones make 378; the canvas side accounts for one more,
    // although it holds both an image and a label.
    EXPECT_EQ(engine.runtime().GetSubsystem<RenderSystem>()->lastFrame().sourcesDrawn, 189 * 2 + 1);
}

}  // namespace
