/*
 * Steps the engine one frame at a time against a fake device that records calls, then checks what
 * the render system sent it and in what order. Sprites and canvases get textures named after them,
 * so a frame reads back as lists of names, one list for each device Draw. Most tests share a
 * fixture: they build cameras and sources, call Frame(), then read the recorded calls, which stay
 * until the next Frame(). The registry tests build their own engine, to add the system after its
 * sources or without a device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderSystemFakeDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace Engine;
using EngineTest::FakeRenderDevice;
using EngineTest::FakeTexture;
using Kind = FakeRenderDevice::Call::Kind;
using ::testing::ElementsAre;

namespace {

using Names = std::vector<std::string>;

// A canvas stand-in: a world source for one camera, or an overlay, drawing one named quad.
class FakeCanvas : public Behaviour, public RenderSource {
public:
    Space space = Space::World;
    int order = 0;
    const Camera* camera = nullptr;
    std::shared_ptr<FakeTexture> texture;
    // One entry for each CollectDraws call, with the camera it was made for. Nothing clears it, so
    // it keeps growing from frame to frame.
    std::vector<const Camera*> collectedFor;

    Space renderSpace() const override { return space; }
    int renderSortingOrder() const override { return order; }
    Vector3 renderSortPosition() const override { return transform()->position(); }
    const Transform* renderTransform() const override { return transform(); }
    const Camera* renderCamera() const override { return camera; }
    bool renderVisible() const override { return isActiveAndEnabled(); }
    void CollectDraws(const Camera* cam, DrawList& out) override {
        collectedFor.push_back(cam);
        const Vector3 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
        out.AddQuad(texture.get(), corners, {0, 0, 1, 1}, Color::white());
    }

protected:
    void OnEnable() override { RenderSystem::Register(this); }
    void OnDisable() override { RenderSystem::Unregister(this); }
};

class Rendering : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen takes the fake device's size, 1000 x 2000, so viewports and overlay
        // coordinates can be checked as exact pixels.
        Screen::size(device.size);
        system = engine.runtime().AddSubsystem<RenderSystem>(&device);
    }
    // The screen size is static state and would otherwise carry over into the next test.
    void TearDown() override { Screen::Reset(); }

    Camera* MakeCamera(const std::string& name, float depth = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->position({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->depth(depth);
        return cam;
    }

    // Makes a sprite one world unit square (4 texture pixels at 4 pixels per unit) whose texture
    // bears the object's name, so that Frame() can report it.
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 position = {}, int order = 0,
                               int sortingLayer = 0, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->position(position);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite(Sprite::Create(std::make_shared<FakeTexture>(4, 4, name), {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
        sr->sortingOrder(order);
        sr->sortingLayerID(sortingLayer);
        return sr;
    }

    FakeCanvas* MakeCanvas(const std::string& name, RenderSource::Space space, int order = 0) {
        auto* canvas = GameObject::Create(name)->AddComponent<FakeCanvas>();
        canvas->space = space;
        canvas->order = order;
        canvas->texture = std::make_shared<FakeTexture>(1, 1, name);
        return canvas;
    }

    // Renders one frame and gives the names drawn by each device Draw, in order.
    std::vector<Names> Frame() {
        // Old calls go first, so calls[0] is this frame's BeginFrame and the tests can check calls
        // by index.
        device.calls.clear();
        engine.Step();
        std::vector<Names> out;
        for (const auto* d : device.draws()) out.push_back(FakeRenderDevice::Names(d->list));
        return out;
    }

    // Declared before the engine and so destroyed after it: the render system was given a plain
    // pointer to this device.
    FakeRenderDevice device{1000, 2000};
    Testing engine;
    RenderSystem* system = nullptr;
};

TEST_F(Rendering, SortsBySortingLayerThenOrderThenDistanceThenHierarchy) {
    MakeCamera("camera");
    MakeSprite("a", {0, 0, 0}, 0, 1);
    MakeSprite("b", {0, 0, 0}, 5);
    SpriteRenderer* d = MakeSprite("d");
    SpriteRenderer* e = MakeSprite("e");
    MakeSprite("c", {0, 0, 5});  // farther from the camera: drawn under its equals
    MakeSprite("f", {0, 0, 0}, -1);
    MakeSprite("child", {}, 0, 0, d->transform());
    // The layer decides first: a is in layer 1 and comes last even though b has order 5. Within
    // layer 0, f's order -1 puts it first and b's 5 puts it last. Of the rest, all at order 0, c
    // lies 15 units from the camera against 10 and goes under; d, child and e tie and follow the
    // hierarchy, a child straight after its parent.
    EXPECT_THAT(Frame(), ElementsAre(Names{"f", "c", "d", "child", "e", "b", "a"}));

    // Moving e ahead of d in the hierarchy changes only the ties among equals.
    e->transform()->SetAsFirstSibling();
    EXPECT_THAT(Frame(), ElementsAre(Names{"f", "c", "e", "d", "child", "b", "a"}));
    // Sorting order isn't passed down: d drops below f's -1 while child, still at order 0, stays
    // after e.
    d->sortingOrder(-2);
    EXPECT_THAT(Frame(), ElementsAre(Names{"d", "f", "c", "e", "child", "b", "a"}));
}

TEST_F(Rendering, DistanceIsDepthForOrthographicAndRangeForPerspective) {
    Camera* cam = MakeCamera("camera");
    MakeSprite("near-centre", {0, 0, 0});
    MakeSprite("off-centre", {8, 0, 0});
    EXPECT_THAT(Frame(), ElementsAre(Names{"near-centre", "off-centre"}));  // same depth: hierarchy
    // Both sprites are 10 units deep, which is a tie. Measured from the lens, the off-centre one
    // is sqrt(10 * 10 + 8 * 8), about 12.8 units away against 10, so it is now drawn first.
    cam->orthographic(false);
    EXPECT_THAT(Frame(), ElementsAre(Names{"off-centre", "near-centre"}));  // farther from the lens first
}

TEST_F(Rendering, CamerasDrawInDepthOrderWithTheirMaskClearAndCanvases) {
    // Created before back, yet its depth of 1 draws it after back's -1, so the result can't come
    // from creation order.
    Camera* front = MakeCamera("front", 1);
    Camera* back = MakeCamera("back", -1);
    front->cullingMask(~(1 << 3));
    front->backgroundColor(Color::red());
    front->rect({0, 0, 0.5f, 1});
    back->backgroundColor(Color::blue());
    MakeSprite("stone")->gameObject()->layer(3);
    MakeSprite("board");
    FakeCanvas* canvas = MakeCanvas("front-canvas", RenderSource::Space::World, 10);
    canvas->camera = front;

    // Each camera makes one Draw. The mask hides layer 3, and with it stone, from front; the
    // canvas belongs to front, so back leaves it out.
    EXPECT_THAT(Frame(), ElementsAre(Names{"stone", "board"}, Names{"board", "front-canvas"}));
    // BeginFrame, Clear and Draw for back, Clear and Draw for front, then Present: indexes 0 to 5.
    ASSERT_EQ(device.calls.size(), 6u);
    EXPECT_EQ(device.calls[0].kind, Kind::BeginFrame);
    EXPECT_EQ(device.calls[1].kind, Kind::Clear);
    EXPECT_EQ(device.calls[1].color, Color::blue());
    EXPECT_EQ(device.calls[1].viewport, (Rect{0, 0, 1000, 2000}));
    EXPECT_EQ(device.calls[3].kind, Kind::Clear);
    EXPECT_EQ(device.calls[3].color, Color::red());
    EXPECT_EQ(device.calls[4].viewport, (Rect{0, 0, 500, 2000}));
    EXPECT_EQ(device.calls[5].kind, Kind::Present);
    // The canvas was asked once, for its own camera, and not for back.
    EXPECT_THAT(canvas->collectedFor, ElementsAre(front));

    // The device draws with each camera's own view and projection.
    const Matrix4x4 expected = front->viewProjectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(device.calls[4].viewProjection.m[c][r], expected.m[c][r]);

    front->clearFlags(CameraClearFlags::Nothing);
    Frame();
    int clears = 0;
    for (const auto& call : device.calls) clears += call.kind == Kind::Clear;
    EXPECT_EQ(clears, 1);
}

TEST_F(Rendering, OverlaysComeLastInScreenPixels) {
    MakeCamera("camera");
    MakeCanvas("hud-top", RenderSource::Space::Overlay, 2);
    FakeCanvas* low = MakeCanvas("hud-low", RenderSource::Space::Overlay, -5);
    MakeCanvas("hud-top-later", RenderSource::Space::Overlay, 2);
    // Order 100 is above both overlay orders, yet the sprite still comes first: overlays are a
    // pass of their own, after the cameras.
    MakeSprite("world", {}, 100);

    EXPECT_THAT(Frame(), ElementsAre(Names{"world"}, Names{"hud-low", "hud-top", "hud-top-later"}));
    EXPECT_THAT(low->collectedFor, ElementsAre(nullptr));
    const auto* overlay = device.draws().back();
    EXPECT_EQ(overlay->viewport, (Rect{0, 0, 1000, 2000}));
    // Overlay units are pixels from the bottom-left corner, so (0, 0) must land on (-1, -1) and
    // (1000, 2000) on (1, 1) in clip space.
    Vector3 bottomLeft = overlay->viewProjection.MultiplyPoint({0, 0, 0});
    Vector3 topRight = overlay->viewProjection.MultiplyPoint({1000, 2000, 0});
    EXPECT_NEAR(bottomLeft.x, -1, 1e-6f);
    EXPECT_NEAR(bottomLeft.y, -1, 1e-6f);
    EXPECT_NEAR(topRight.x, 1, 1e-6f);
    EXPECT_NEAR(topRight.y, 1, 1e-6f);
}

TEST_F(Rendering, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    MakeCamera("camera");
    SpriteRenderer* a = MakeSprite("a");
    SpriteRenderer* b = MakeSprite("b");
    SpriteRenderer* c = MakeSprite("c");
    a->enabled(false);
    b->gameObject()->SetActive(false);
    EXPECT_THAT(Frame(), ElementsAre(Names{"c"}));
    a->enabled(true);
    b->gameObject()->SetActive(true);
    Object::Destroy(c->gameObject());
    EXPECT_THAT(Frame(), ElementsAre(Names{"a", "b"}));
    EXPECT_FALSE(RenderSystem::IsRegistered(c));
}

TEST_F(Rendering, WithoutCamerasOnlyTheFrameAndOverlaysReachTheDevice) {
    MakeSprite("world");
    MakeCanvas("hud", RenderSource::Space::Overlay);
    EXPECT_THAT(Frame(), ElementsAre(Names{"hud"}));
    EXPECT_EQ(device.calls.front().kind, Kind::BeginFrame);
    EXPECT_EQ(device.calls.back().kind, Kind::Present);
    // The one pass is the overlay's. The sprite has no camera to draw it, so it isn't counted as a
    // source drawn.
    EXPECT_EQ(system->lastFrame().passes, 1);
    EXPECT_EQ(system->lastFrame().sourcesDrawn, 1);
}

TEST_F(Rendering, LayoutListenersRunBeforeTheFrameBegins) {
    std::vector<size_t> callsSeen;
    system->onBeforeRender.Add(this, [&] { callsSeen.push_back(device.calls.size()); });
    Frame();
    // Frame() empties the call list before it steps, so a size of 0 means the listener ran before
    // BeginFrame was recorded.
    EXPECT_THAT(callsSeen, ElementsAre(0u));
    // The listener refers to a local vector, so it is taken off before that vector goes out of
    // scope.
    system->onBeforeRender.RemoveOwner(this);
}

TEST(RenderSystemRegistry, SourcesEnabledBeforeTheSystemExistsAreDrawn) {
    Testing engine;
    GameObject::Create("camera")->AddComponent<Camera>()->transform()->position({0, 0, -10});
    auto* sr = GameObject::Create("early")->AddComponent<SpriteRenderer>();
    sr->sprite(Sprite::Create(std::make_shared<FakeTexture>(2, 2, "early"), {0, 0, 2, 2}, {0.5f, 0.5f}));
    // Registering is static and needs no render system; the one added below finds the sprite
    // already in the registry.
    EXPECT_TRUE(RenderSystem::IsRegistered(sr));

    FakeRenderDevice device;
    engine.runtime().AddSubsystem<RenderSystem>(&device);
    engine.Step();
    ASSERT_EQ(device.draws().size(), 1u);
    EXPECT_THAT(FakeRenderDevice::Names(device.draws()[0]->list), ElementsAre("early"));
}

TEST(RenderSystemRegistry, WithoutADeviceOnlyLayoutRuns) {
    Testing engine;
    auto* system = engine.runtime().AddSubsystem<RenderSystem>(nullptr);
    GameObject::Create("camera")->AddComponent<Camera>();
    int layouts = 0;
    system->onBeforeRender.Add(&layouts, [&] { ++layouts; });
    engine.Step();
    Runtime::MarkDirty();
    engine.Step();
    // Each of the two steps ran the layout listener once, the second after MarkDirty, though there
    // was no device to draw on.
    EXPECT_EQ(layouts, 2);
    EXPECT_EQ(system->lastFrame().passes, 0);
}

}  // namespace

namespace {

// The letterbox bars go on with the game's background: the backmost camera that clears the whole
// screen, unless a bar colour is set.
TEST_F(Rendering, BarsTakeTheBackgroundOfTheBackmostFullScreenCamera) {
    const Color sky{0.8f, 0.88f, 0.94f, 1};
    Camera* back = MakeCamera("back", -1);
    back->backgroundColor(sky);
    Camera* inset = MakeCamera("inset", -5);  // further back, but only a corner of the screen
    inset->rect({0, 0, 0.5f, 0.5f});
    inset->backgroundColor(Color::red());
    Camera* front = MakeCamera("front", 3);
    front->backgroundColor(Color::green());
    Frame();
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls.front().kind, Kind::BeginFrame);
    EXPECT_EQ(device.calls.front().color, sky);
    EXPECT_EQ(system->barColor(), sky);

    // A colour set here wins over the cameras' backgrounds until ResetBarColor gives the choice
    // back to them.
    system->barColor(Color::blue());
    Frame();
    EXPECT_EQ(device.calls.front().color, Color::blue());

    system->ResetBarColor();
    // With back no longer clearing and inset still covering just a quarter of the screen, front at
    // depth 3 is the one left.
    back->clearFlags(CameraClearFlags::Nothing);
    Frame();
    EXPECT_EQ(device.calls.front().color, Color::green()) << "the next camera back that clears";
}

// A dimmed full-screen layer (a popup's backdrop) reaches the bars as well: its colour, with its
// groups' alpha, over the background, only while it is live.
TEST_F(Rendering, AGraphicThatTintsTheBarsDimsThemWhileItIsLive) {
    const Color sky{0.8f, 0.8f, 0.8f, 1};
    MakeCamera("back", -1)->backgroundColor(sky);
    GameObject* layer = GameObject::Create("Backdrop");
    layer->AddComponent<Canvas>();
    auto* group = layer->AddComponent<CanvasGroup>();
    auto* dim = layer->AddComponent<Image>();
    dim->color({0, 0, 0, 0.5f});
    Frame();
    EXPECT_EQ(device.calls.front().color, sky) << "a plain graphic leaves the bars alone";

    dim->tintsBars(true);
    struct Case {
        const char* state;
        std::function<void()> set;
        float grey;
    };
    // The greys come from black laid over 0.8. At alpha 0.5 that gives 0.8 * (1 - 0.5) = 0.4; with
    // the group at half, the alpha is 0.5 * 0.5 = 0.25 and the grey 0.8 * 0.75 = 0.6. The cases
    // run in order, each starting from the state the last one left, so moving one changes what the
    // next one tests.
    const Case cases[] = {
        {"half black", [] {}, 0.4f},
        {"its group at half alpha", [&] { group->alpha(0.5f); }, 0.6f},
        {"disabled", [&] { dim->enabled(false); }, 0.8f},
        {"its object inactive", [&] {
             // Enabled again first, so that only the inactive object can account for the untinted
             // bars.
             dim->enabled(true);
             layer->SetActive(false);
         }, 0.8f},
        {"live again", [&] {
             layer->SetActive(true);
             group->alpha(1);
         }, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.set();
        Frame();
        EXPECT_NEAR(device.calls.front().color.r, c.grey, 1e-4f);
        EXPECT_NEAR(system->barColor().g, c.grey, 1e-4f);
    }
    Object::DestroyImmediate(layer);
    Frame();
    EXPECT_EQ(device.calls.front().color, sky) << "a destroyed graphic still tints";
}

}  // namespace
