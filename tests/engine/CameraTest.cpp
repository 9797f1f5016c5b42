/*
 * Checks how a camera maps points between world, viewport and screen, and which camera counts as
 * the main one. Tests set a screen size, create a camera on a game object and compare the mapped
 * points with values worked out by hand or taken from the camera's own matrices. Screen points are
 * in pixels from the bottom left, with z as the distance in front of the camera. The screen size
 * is shared state outside the fixture, so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/Testing.h"

using namespace Engine;

namespace {

// Compares each axis on its own with one absolute tolerance; the text tells apart several checks
// in one test.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class Cameras : public ::testing::Test {
protected:
    // Without the reset, the size set by one test would carry over into the next.
    void TearDown() override { Screen::Reset(); }

    void SetScreen(int w, int h) { Screen::size({w, h}); }

    // Tag and position are in place before the camera component is added. The default tag does not
    // mark it as the main camera.
    Camera* MakeCamera(Vector3 position, std::string tag = "Untagged", std::string name = "Camera") {
        GameObject* go = GameObject::Create(std::move(name));
        go->tag(std::move(tag));
        go->transform()->position(position);
        return go->AddComponent<Camera>();
    }

    // Constructed before the test body creates objects, and destroyed after TearDown.
    Testing engine;
};

// The viewport is given in fractions of the screen, the screen point in pixels.
struct RoundTrip {
    const char* name;
    int width, height;
    bool orthographic;
    Vector3 cameraPosition;
    float cameraRollDegrees;
    Rect viewport;
    Vector3 screen;  // z: distance in front of the camera
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class CameraRoundTrip : public Cameras, public ::testing::WithParamInterface<RoundTrip> {};

// Screen -> world -> screen must come back, and the world point must land on the same screen
// pixel through the matrices the device draws with.
TEST_P(CameraRoundTrip, ScreenToWorldAndBackAgreesWithTheDrawMatrices) {
    const RoundTrip& c = GetParam();
    SetScreen(c.width, c.height);
    Camera* cam = MakeCamera(c.cameraPosition);
    cam->transform()->rotation(Quaternion::Euler(0, 0, c.cameraRollDegrees));
    // Field of view and orthographic size are both set for every row, so one table serves both
    // projections; neither is left at its default.
    cam->orthographic(c.orthographic);
    cam->fieldOfView(50);
    cam->orthographicSize(6);
    cam->rect(c.viewport);

    Vector3 world = cam->ScreenToWorldPoint(c.screen);
    ExpectNear(cam->WorldToScreenPoint(world), c.screen, 2e-3f, "round trip");

    // The matrix gives -1 to 1 across the viewport, which is then spread over the pixel rect. In
    // OrthoHalfViewport the rect starts at x = 500 and is 500 wide, so 0.6 becomes 500 + 1.6 * 0.5
    // * 500 = 900.
    Vector3 ndc = cam->viewProjectionMatrix().MultiplyPoint(world);
    Rect px = cam->pixelRect();
    Vector2 viaMatrix{px.x + (ndc.x + 1) * 0.5f * px.width, px.y + (ndc.y + 1) * 0.5f * px.height};
    EXPECT_NEAR(viaMatrix.x, c.screen.x, 2e-2f);
    EXPECT_NEAR(viaMatrix.y, c.screen.y, 2e-2f);
    // The distance is along the camera's forward.
    EXPECT_NEAR(Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward()), c.screen.z,
                1e-3f);
}

using R = RoundTrip;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CameraRoundTrip,
    ::testing::Values(
        // name, screen size, orthographic, camera position, roll, viewport rect, screen point
        R{"OrthoPortraitCentre", 1080, 1920, true, {0, 0, -10}, 0, {0, 0, 1, 1}, {540, 960, 10}},
        R{"OrthoPortraitCorner", 1080, 1920, true, {3, -2, -10}, 0, {0, 0, 1, 1}, {0, 0, 10}},
        R{"OrthoLandscape", 1920, 1080, true, {0, 0, -5}, 0, {0, 0, 1, 1}, {1700, 33, 2}},
        R{"OrthoRolled", 800, 600, true, {1, 1, -10}, 30, {0, 0, 1, 1}, {100, 500, 10}},
        R{"OrthoHalfViewport", 1000, 1000, true, {0, 0, -10}, 0, {.5f, 0, .5f, 1}, {900, 250, 10}},
        R{"PerspCentre", 1080, 1920, false, {0, 0, -10}, 0, {0, 0, 1, 1}, {540, 960, 10}},
        R{"PerspCorner", 1080, 1920, false, {2, 5, -20}, 0, {0, 0, 1, 1}, {1080, 1920, 20}},
        R{"PerspNear", 640, 480, false, {0, 0, -1}, 0, {0, 0, 1, 1}, {10, 470, 0.5f}},
        R{"PerspRolled", 640, 480, false, {0, 0, -10}, -45, {0, 0, 1, 1}, {600, 40, 7}},
        R{"PerspQuarterViewport", 1200, 800, false, {0, 0, -10}, 0, {.25f, .5f, .5f, .5f}, {500, 700, 15}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Cameras, OrthographicMapsTheScreenEdgesToTheViewBox) {
    SetScreen(1080, 1920);
    Camera* cam = MakeCamera({0, 0, -10});
    cam->orthographicSize(5);
    // The size is half the visible height; the width follows from the aspect: 5 * 0.5625 = 2.8125.
    const float halfWidth = 5 * 1080.0f / 1920.0f;
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-halfWidth, -5, 0}, 1e-4f, "bottom-left");
    ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 10}), {halfWidth, 5, 0}, 1e-4f, "top-right");
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 10}), {0, 0, 0}, 1e-4f, "centre");

    cam->transform()->position({1, 1, -10});
    SetScreen(1000, 2000);
    // At 1000 x 2000 the half width is 2.5, so the top right corner is the camera's (1, 1) plus
    // (2.5, 5). World z = 3 lies 13 in front of z = -10, and in an orthographic view that depth
    // does not shift x or y.
    ExpectNear(cam->WorldToScreenPoint({1 + 2.5f, 1 + 5, 3}), {1000, 2000, 13}, 1e-2f, "top-right, deeper");
    ExpectNear(cam->WorldToViewportPoint({1, 1, 0}), {0.5f, 0.5f, 10}, 1e-5f, "centre viewport");
}

TEST_F(Cameras, PerspectiveWidensWithDistanceAndRollTurnsTheAxes) {
    SetScreen(800, 800);
    Camera* cam = MakeCamera({0, 0, -10});
    cam->orthographic(false);
    cam->fieldOfView(90);  // half height equals the distance
    // The tangent of 45 degrees is 1, so at distance 10 the corner is 10 off in x and y, and at
    // distance 20 it is 20 off. The world z is the camera's -10 plus the distance.
    ExpectNear(cam->ScreenToWorldPoint({800, 800, 10}), {10, 10, 0}, 1e-3f, "corner at 10");
    ExpectNear(cam->ScreenToWorldPoint({800, 800, 20}), {20, 20, 10}, 1e-3f, "corner at 20");
    // At distance 10 the half width is 10, so x = 5 is halfway from the centre to the right edge:
    // 400 + 0.5 * 400 = 600.
    ExpectNear(cam->WorldToScreenPoint({5, 0, 0}), {600, 400, 10}, 1e-2f, "right of centre");

    cam->transform()->rotation(Quaternion::Euler(0, 0, 90));
    // Rolled a quarter turn, the screen's right is the world's up.
    ExpectNear(cam->ScreenToWorldPoint({800, 400, 10}), {0, 10, 0}, 1e-3f, "rolled right edge");
}

TEST_F(Cameras, ViewportAndScreenPointsFollowThePixelRect) {
    SetScreen(1000, 500);
    Camera* cam = MakeCamera({0, 0, -10});
    cam->rect({0.5f, 0.2f, 0.5f, 0.8f});
    // Fractions times the screen size: x 0.5 * 1000 = 500, y 0.2 * 500 = 100, width 500, height
    // 400.
    EXPECT_EQ(cam->pixelRect(), (Rect{500, 100, 500, 400}));
    EXPECT_EQ(cam->pixelWidth(), 500);
    EXPECT_EQ(cam->pixelHeight(), 400);
    // The rect's origin is subtracted before dividing: (750 - 500) / 500 and (300 - 100) / 400
    // both give 0.5, and the distance 4 passes through unchanged.
    ExpectNear(cam->ScreenToViewportPoint({750, 300, 4}), {0.5f, 0.5f, 4}, 1e-6f, "screen to viewport");
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 2}), {1000, 500, 2}, 1e-4f, "viewport to screen");

    // A rect reaching off the screen is clamped to it.
    cam->rect({0.5f, -0.5f, 1, 1});
    // The rect is cut at the edges, not moved: x from 0.5 to 1.5 ends at 1, and y from -0.5 to 0.5
    // starts at 0.
    EXPECT_EQ(cam->rect(), (Rect{0.5f, 0, 0.5f, 0.5f}));
}

TEST_F(Cameras, AspectFollowsThePixelRectUntilSet) {
    SetScreen(1080, 1920);
    Camera* cam = MakeCamera({0, 0, -10});
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    SetScreen(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    // Once set, the aspect no longer follows the screen, even when the screen turns square.
    cam->aspect(2);
    SetScreen(100, 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    // The half height is 5 here, so an aspect of 2 makes the half width 10.
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {10, 5, 0}, 1e-4f, "set aspect widens the view");
    cam->aspect(-1);  // refused
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    // Hands the aspect back to the pixel rect, which is 100 x 100 by now and so gives 1.
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
}

TEST_F(Cameras, ScreenPointToRayStartsOnTheNearPlane) {
    SetScreen(800, 800);
    Camera* cam = MakeCamera({0, 0, -10});
    // The right edge of a square view with half height 5 is x = 5, and pixel row 400 is the
    // middle, y = 0. The point's z of 0 does not put the origin at the camera itself.
    Ray ortho = cam->ScreenPointToRay({800, 400, 0});
    ExpectNear(ortho.origin, {5, 0, -10 + cam->nearClipPlane()}, 1e-4f, "ortho origin");
    ExpectNear(ortho.direction, {0, 0, 1}, 1e-6f, "ortho direction");

    cam->orthographic(false);
    cam->fieldOfView(90);
    Ray persp = cam->ScreenPointToRay({800, 800, 0});
    // Another point under the same pixel, farther away; the ray must aim from its origin straight
    // at it.
    Vector3 target = cam->ScreenToWorldPoint({800, 800, 10});
    EXPECT_NEAR(persp.origin.z, -10 + cam->nearClipPlane(), 1e-4f);
    ExpectNear(persp.direction, (target - persp.origin).normalized(), 1e-5f, "persp ray reaches the point");
}

// An untagged camera serves as main only while no usable tagged one exists. The list keeps the
// order of creation, and cameras that are disabled or on inactive objects are left out.
TEST_F(Cameras, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = MakeCamera({0, 0, -10}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{plain, tagged}));

    tagged->enabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->enabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    tagged->gameObject()->SetActive(true);
    // No step runs after Destroy, so the camera must leave the list at once.
    Object::Destroy(plain->gameObject());
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{tagged}));
    Object::Destroy(tagged->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, BadFieldOfViewIsClampedNotAccepted) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->fieldOfView(0);
    EXPECT_GT(cam->fieldOfView(), 0);
    // Comparisons with NaN are false, so a plain range check could let it through.
    cam->fieldOfView(std::nanf(""));
    EXPECT_FALSE(std::isnan(cam->fieldOfView()));
    cam->orthographic(false);
    // Only finite results are asked for, not a particular angle; an unusable field of view would
    // otherwise spread into all three coordinates.
    Vector3 p = cam->ScreenToWorldPoint({10, 10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
