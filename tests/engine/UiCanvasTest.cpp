/*
 * Checks the canvas from its scale to the geometry it emits. Scaler tables compare the scale
 * factor with hand-computed values, camera tables compare the canvas corners with the camera's
 * view, and the drawing tests place a few images and inspect the vertices that CollectDraws
 * returns. Layout changes take effect when the engine steps, so tests change something, call Step
 * and then read rects or collect. The last tests build their own engine to check the order of
 * systems and the creation of rect transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"

using namespace Engine;
using namespace UiTest;

namespace {

// One screen size with the factor expected from it, measured against the scaler's default
// reference of 1080 x 1920. Cases that leave out the mode use the width and height blend.
struct ScalerCase {
    // Also becomes part of the test's name, so it must be unique within the table and hold only
    // letters, digits or underscores.
    const char* name;
    Vector2 screen;
    float match;
    float factor;
    CanvasScaler::ScreenMatchMode mode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // GoogleTest finds this by argument lookup and prints the case by name instead of dumping its
    // bytes.
    friend void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.name; }
};

using Mode = CanvasScaler::ScreenMatchMode;

class ScalerTable : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

// The ratios are averaged as base-2 logarithms, weighted by match, so that twice as wide and half
// as high cancel out at 0.5. For 2160 x 960 at 0.75 they are 2 and 0.5: 0.25 * 1 + 0.75 * -1 =
// -0.5, and 2^-0.5 = 0.7071.
TEST_P(ScalerTable, FactorBlendsWidthAndHeightRatiosLogarithmically) {
    const ScalerCase& c = GetParam();
    Screen::size({static_cast<int>(c.screen.x), static_cast<int>(c.screen.y)});
    CanvasScaler* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight(c.match);
    scaler->screenMatchMode(c.mode);
    engine.Step();

    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    // The canvas rect is the screen in canvas units, and its corners are the screen's corners.
    RectTransform* rt = canvas->rectTransform();
    // Dividing by the factor turns pixels into canvas units: 540 x 960 at 0.5 still gives a canvas
    // of 1080 x 1920.
    ExpectNear(rt->rect().size(), c.screen / c.factor, 1e-2f);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0, 0}, 1e-2f);
    ExpectNear(corners[2], {c.screen.x, c.screen.y, 0}, 1e-2f);
}

// Expand takes the smaller ratio and Shrink the larger, whatever match says. The 768 x 1024 tablet
// has ratios 0.711 and 0.533, so Expand uses 0.533; ExpandTallPhone has match 1, which would blend
// to 1.25, yet its factor is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerTable,
    ::testing::Values(ScalerCase{"Reference", {1080, 1920}, 0.5f, 1},
                      ScalerCase{"HalfSize", {540, 960}, 0, 0.5f},
                      ScalerCase{"TallPhoneByWidth", {1080, 2400}, 0, 1},
                      ScalerCase{"TallPhoneByHeight", {1080, 2400}, 1, 1.25f},
                      // 2^((log2(4/3) + log2(1)) / 2)
                      ScalerCase{"TabletHalfway", {1440, 1920}, 0.5f, 1.1547005f},
                      ScalerCase{"LandscapeHalfway", {2160, 1920}, 0.5f, 1.4142135f},
                      ScalerCase{"MostlyHeight", {2160, 960}, 0.75f, 0.7071068f},
                      // Expand keeps the whole reference on screen: the
                      // tablet follows its height, the tall phone its width.
                      ScalerCase{"ExpandTablet", {768, 1024}, 0, 1024.0f / 1920, Mode::Expand},
                      ScalerCase{"ExpandTallPhone", {1080, 2400}, 1, 1, Mode::Expand},
                      ScalerCase{"ShrinkTablet", {1440, 1920}, 0, 4.0f / 3, Mode::Shrink}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ScalerRefusesAReferenceItCannotUse) {
    CanvasScaler* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    // A zero width could not serve as a divisor, so the setter must keep the previous reference
    // rather than store this one.
    scaler->referenceResolution({0, 1920});
    ExpectNear(scaler->referenceResolution(), {1080, 1920});
    // An empty screen has no usable ratio, as the logarithm of zero is not finite; the factor
    // falls back to 1.
    EXPECT_NEAR(scaler->ScaleFactorFor({0, 0}), 1, 1e-6f);
}

TEST_F(UiFixture, WithoutAScalerTheSetFactorApplies) {
    Screen::size({540, 960});
    canvas->scaleFactor(2);
    engine.Step();
    ExpectNear(canvas->rectTransform()->rect().size(), {270, 480});
    // Resizing the screen resizes the canvas and whatever is anchored to it.
    Image* corner = PlaceImage("corner", canvas->transform(), {0, 0, 10, 10});
    // Both anchors on the parent's top right corner make the offset count from there, so the image
    // follows that corner when the canvas changes size.
    corner->rectTransform()->anchorMin({1, 1});
    corner->rectTransform()->anchorMax({1, 1});
    corner->rectTransform()->anchoredPosition({-10, -10});
    Screen::size({1000, 800});
    engine.Step();
    ExpectNear(canvas->rectTransform()->rect().size(), {500, 400});
    // The offset of -10 canvas units is 20 pixels at factor 2: 1000 - 20 = 980 and 800 - 20 = 780.
    ExpectNear(corner->transform()->position(), {980, 780, 0});
}

// One camera pose and projection, with the distance in front of the camera at which the canvas
// should lie.
struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    float planeDistance;
    friend void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }
};

class CameraCanvasTable : public UiFixture, public ::testing::WithParamInterface<CameraCase> {};

// The canvas must fill the camera's view exactly at its plane distance, also when the camera is
// moved and turned. The expected corners come from the camera's own viewport conversion, so the
// test needs no projection arithmetic.
TEST_P(CameraCanvasTable, CornersCoincideWithTheCameraView) {
    const CameraCase& c = GetParam();
    GameObject* camObject = GameObject::Create("camera");
    camObject->transform()->position(c.position);
    camObject->transform()->localEulerAngles(c.euler);
    Camera* camera = camObject->AddComponent<Camera>();
    camera->orthographic(c.orthographic);
    // Size and field of view are both set so that one body serves orthographic and perspective
    // cases.
    camera->orthographicSize(6);
    camera->fieldOfView(50);
    canvas->renderMode(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(camera);
    canvas->planeDistance(c.planeDistance);
    canvas->gameObject()->AddComponent<CanvasScaler>();
    engine.Step();

    Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    // In the order of GetWorldCorners: bottom left, top left, top right, bottom right. The z of a
    // viewport point is its distance from the camera.
    const Vector3 viewport[4] = {
        {0, 0, c.planeDistance}, {0, 1, c.planeDistance}, {1, 1, c.planeDistance}, {1, 0, c.planeDistance}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(corners[i], camera->ViewportToWorldPoint(viewport[i]), 1e-3f);
    }
    EXPECT_EQ(canvas->renderSpace(), RenderSource::Space::World);
    EXPECT_EQ(canvas->renderCamera(), camera);

    // A UI point and a world point agree on the screen.
    Image* marker = PlaceImage("marker", canvas->transform(), {270, 480, 10, 10});
    engine.Step();
    // The marker's position is its lower left corner, which was placed at 270 x 480, so projecting
    // it must give those same pixels back.
    Vector3 screen = camera->WorldToScreenPoint(marker->transform()->position());
    EXPECT_NEAR(screen.x, 270, 0.05f);
    EXPECT_NEAR(screen.y, 480, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraCanvasTable,
    ::testing::Values(CameraCase{"OrthographicAtOrigin", true, {0, 0, -10}, {0, 0, 0}, 10},
                      CameraCase{"OrthographicMovedAndTurned", true, {3, -2, -20}, {0, 0, 30}, 5},
                      CameraCase{"PerspectiveAtOrigin", false, {0, 0, -10}, {0, 0, 0}, 10},
                      CameraCase{"PerspectiveTilted", false, {1, 2, -8}, {20, -15, 10}, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// Geometry of the overlay canvas on a 540 x 960 screen, scale 0.5 from the reference.
class CanvasDrawFixture : public UiFixture {
public:
    // The images are placed in canvas units relative to their parent's lower left corner. At scale
    // 0.5 the panel covers 50..250 x 100..250 in pixels, and `second` starts at (100 + 200) / 2 =
    // 150.
    CanvasDrawFixture() : UiFixture({540, 960}) {
        canvas->gameObject()->AddComponent<CanvasScaler>();
        panel = PlaceImage("panel", canvas->transform(), {100, 200, 400, 300});
        panel->color(Color::red());
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        first = PlaceImage("first", panel->transform(), {0, 0, 100, 100});
        second = PlaceImage("second", panel->transform(), {200, 0, 100, 100});
        second->color({0, 1, 0, 0.5f});
        engine.Step();
    }
    // Starts from an empty list on each call, so vertex counts and indices refer to this
    // collection alone. An overlay canvas needs no camera, hence the null.
    DrawList Collect() {
        DrawList list;
        canvas->CollectDraws(nullptr, list);
        return list;
    }

    Image* panel;
    CanvasGroup* group;
    Image* first;
    Image* second;
};

// Each image adds 4 vertices and 6 indices, and a parent comes before its children so that they
// are drawn over it. Vertices 0 to 3 are the panel, 4 to 7 `first`, 8 to 11 `second`; within an
// image, 0 and 2 are opposite corners.
TEST_F(CanvasDrawFixture, GraphicsAreCollectedInHierarchyOrderInScreenPixels) {
    EXPECT_EQ(canvas->renderSpace(), RenderSource::Space::Overlay);
    DrawList list = Collect();
    ASSERT_EQ(list.vertices.size(), 12u);
    ASSERT_EQ(list.indices.size(), 18u);
    // Canvas units are two screen pixels: the panel's corners, then its children's.
    ExpectNear(list.vertices[0].position, {50, 100, 0});
    ExpectNear(list.vertices[2].position, {250, 250, 0});
    ExpectNear(list.vertices[4].position, {50, 100, 0});
    ExpectNear(list.vertices[10].position, {200, 150, 0});
    EXPECT_EQ(list.vertices[0].color, Color::red());
    EXPECT_EQ(list.vertices[4].color, Color::white());
    EXPECT_EQ(list.vertices[8].color, (Color{0, 1, 0, 0.5f}));
}

TEST_F(CanvasDrawFixture, GroupAlphaMultipliesAndHiddenThingsAreSkipped) {
    group->alpha(0.5f);
    CanvasGroup* inner = second->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha(0.5f);
    first->gameObject()->SetActive(false);
    DrawList list = Collect();
    // With `first` inactive, `second` moves up to vertices 4 to 7.
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_NEAR(list.vertices[0].color.a, 0.5f, 1e-6f);
    // Its own alpha of 0.5 times the two groups' 0.5 each gives 0.125; groupAlpha leaves out the
    // image's own colour and is 0.25.
    EXPECT_NEAR(list.vertices[4].color.a, 0.125f, 1e-6f);
    EXPECT_NEAR(second->groupAlpha(), 0.25f, 1e-6f);

    inner->ignoreParentGroups(true);
    EXPECT_NEAR(Collect().vertices[4].color.a, 0.25f, 1e-6f);
    // A fully faded group draws nothing at all.
    group->alpha(0);
    // Must be turned off again: while the inner group ignores its parents, the outer alpha of 0
    // would not reach `second`.
    inner->ignoreParentGroups(false);
    EXPECT_TRUE(Collect().vertices.empty());
}

TEST_F(CanvasDrawFixture, MovingAGraphicMovesItsGeometry) {
    first->rectTransform()->anchoredPosition({100, 100});
    // Only the panel's far edge moves, as it grows and shrinks from its lower left corner: (100 +
    // 200) / 2 = 150. The children hang on that same corner and stay put.
    panel->rectTransform()->sizeDelta({200, 300});
    engine.Step();
    DrawList list = Collect();
    ExpectNear(list.vertices[0].position, {50, 100, 0});
    ExpectNear(list.vertices[2].position, {150, 250, 0});
    ExpectNear(list.vertices[4].position, {100, 150, 0});
}

// Geometry is kept from frame to frame while a graphic stands still; whatever moves, re-tints or
// reshapes it shows in the very next collection. The changes come one after another, each after a
// collection of the scene before it, so kept geometry is there to go stale.
TEST_F(CanvasDrawFixture, KeptGeometryFollowsEveryChange) {
    // `first` is vertices 4 to 7: its first corner at the panel's, 50 x 100 screen pixels, to start.
    struct Change {
        // Names the failing step in the trace, since all steps share the same checks.
        const char* name;
        std::function<void()> apply;
        Vector3 corner;
        Vector3 opposite;
        Color color;
    };
    // Expected values build on the steps before, so the order matters. Moving the panel by 40 x 20
    // units shifts `first` by 20 x 10 pixels, from 50 x 100 to 70 x 110, and the faded alpha of
    // 0.5 still holds when the image is resized later.
    const Change changes[] = {
        {"nothing", [] {}, {50, 100, 0}, {100, 150, 0}, Color::white()},
        {"its parent moved",
         [&] {
             RectTransform* rt = panel->rectTransform();
             rt->anchoredPosition(rt->anchoredPosition() + Vector2{40, 20});
         },
         {70, 110, 0},
         {120, 160, 0},
         Color::white()},
        {"re-tinted", [&] { first->color(Color::blue()); }, {70, 110, 0}, {120, 160, 0}, Color::blue()},
        {"its group faded", [&] { group->alpha(0.5f); }, {70, 110, 0}, {120, 160, 0}, Color{0, 0, 1, 0.5f}},
        {"resized in place",
         [&] {
             first->rectTransform()->sizeDelta({200, 100});
         },
         {70, 110, 0},
         {170, 160, 0},
         Color{0, 0, 1, 0.5f}},
    };
    // Collects once before the first change, so that geometry has already been built when the
    // changes begin.
    ASSERT_EQ(Collect().vertices.size(), 12u);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        engine.Step();
        const DrawList list = Collect();
        ASSERT_EQ(list.vertices.size(), 12u);
        ExpectNear(list.vertices[4].position, c.corner);
        ExpectNear(list.vertices[6].position, c.opposite);
        EXPECT_EQ(list.vertices[4].color, c.color);
    }
}

// Only the root canvas emits geometry. The nested one returns an empty list and is not visible to
// the renderer, as its graphics would otherwise be drawn twice; its sorting order of 50 must not
// pull them out of the parent's list either.
TEST_F(CanvasDrawFixture, NestedCanvasIsDrawnAsPartOfItsParent) {
    Canvas* inner = first->gameObject()->AddComponent<Canvas>();
    inner->sortingOrder(50);
    engine.Step();
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_FALSE(inner->renderVisible());
    EXPECT_TRUE(canvas->renderVisible());
    EXPECT_EQ(first->canvas(), canvas);
    EXPECT_EQ(Collect().vertices.size(), 12u);
    DrawList innerList;
    inner->CollectDraws(nullptr, innerList);
    EXPECT_TRUE(innerList.vertices.empty());
    // A root canvas takes the size of the screen, but a nested one must keep the rect it was
    // given.
    ExpectNear(first->rectTransform()->rect().size(), {100, 100});
}

TEST_F(CanvasDrawFixture, CanvasesRegisterWithTheRenderSystemWhileEnabled) {
    EXPECT_TRUE(RenderSystem::IsRegistered(canvas));
    canvas->enabled(false);
    EXPECT_FALSE(RenderSystem::IsRegistered(canvas));
    canvas->enabled(true);
    EXPECT_TRUE(RenderSystem::IsRegistered(canvas));
    Object::Destroy(canvas->gameObject());
    // Checked without a Step after Destroy: the registration has to end at once, not at the end of
    // the frame.
    EXPECT_FALSE(RenderSystem::IsRegistered(canvas));
}

TEST_F(UiFixture, CameraCanvasGeometryIsInWorldSpace) {
    GameObject* camObject = GameObject::Create("camera");
    camObject->transform()->position({0, 0, -10});
    Camera* camera = camObject->AddComponent<Camera>();
    // Half the view's height, so 19.2 world units span the 1920 canvas units and one unit is 0.01.
    camera->orthographicSize(9.6f);
    canvas->renderMode(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(camera);
    Image* image = PlaceImage("image", canvas->transform(), {540, 960, 108, 192});
    // Repeats the x and y and adds a depth of -50 units, which is -0.5 in the world. The point 540
    // x 960 is the middle of the canvas and so lies on the camera's axis, at world 0 x 0.
    image->rectTransform()->anchoredPosition3D({540, 960, -50});
    engine.Step();
    DrawList list;
    canvas->CollectDraws(camera, list);
    ASSERT_EQ(list.vertices.size(), 4u);
    // A canvas unit is a hundredth of a world unit here, depth offsets included.
    ExpectNear(list.vertices[0].position, {0, 0, -0.5f});
    ExpectNear(list.vertices[2].position, {1.08f, 1.92f, -0.5f});
}

}  // namespace

namespace {

// The render system is added first on purpose. If systems simply ran in the order they were added,
// drawing would see the layout of the previous frame after a resize.
TEST(UiSystemOrder, LayoutRunsBeforeDrawingWhicheverSystemWasAddedFirst) {
    Testing engine;
    auto* render = engine.runtime().AddSubsystem<RenderSystem>(nullptr);
    engine.runtime().AddSubsystem<UISystem>();
    GameObject* root = GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<Canvas>();
    RectTransform* child = GameObject::Create("child", root->transform(), true)->rectTransform();
    // Anchors on opposite corners with no extra size stretch the child over its parent, so its
    // rect shows whether the new canvas size was passed down.
    child->anchorMin({0, 0});
    child->anchorMax({1, 1});
    child->sizeDelta({0, 0});
    // Runs one frame so that the UI system is already listening when the test adds its own
    // handler.
    engine.Step();

    // Listening after the UI system did, so it sees the frame as the drawing will.
    int staleWhenDrawing = -1;
    Vector2 canvasWhenDrawing;
    render->onBeforeRender.Add(&staleWhenDrawing, [&] {
        staleWhenDrawing = RectTransform::staleCount();
        canvasWhenDrawing = root->rectTransform()->sizeDelta();
    });
    // Resizing makes the layout stale, so the next frame has real work to finish before it draws.
    Screen::size({800, 600});
    engine.Step();
    EXPECT_EQ(staleWhenDrawing, 0);
    ExpectNear(canvasWhenDrawing, {800, 600});
    ExpectNear(child->rect().size(), {800, 600});
    // Screen is static and this test has no fixture to restore it, so the size would leak into
    // later tests.
    Screen::Reset();
}

// Adding a graphic to an object made with a plain transform must give it a rect transform without
// moving it. The test asks the object for its transform again afterwards instead of holding on to
// the earlier pointer.
TEST(UiSystemOrder, GraphicOnAPlainObjectGetsARectTransform) {
    Testing engine;
    GameObject* go = GameObject::Create("plain");
    go->transform()->localPosition({4, 5, 0});
    Image* image = go->AddComponent<Image>();
    ASSERT_NE(go->rectTransform(), nullptr);
    EXPECT_EQ(image->rectTransform(), go->rectTransform());
    ExpectNear(go->transform()->position(), {4, 5, 0});
    // The mesh can be built although the object has no canvas above it.
    EXPECT_EQ(image->mesh().vertices.size(), 4u);
}

}  // namespace
