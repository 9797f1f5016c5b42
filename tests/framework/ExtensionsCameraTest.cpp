/*
 * Checks the conversions between an orthographic camera's size, its aspect and the edges of its
 * view in the world. The fixture builds a fresh camera for each test that uses it, and the
 * expected edges combine its position with half the height or width. The null test runs without
 * the fixture and counts log entries as well as results.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsCamera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Testing.h"
#include "tests/framework/LogCapture.h"

using Engine::Camera;
using X = QorFramework::ExtensionsCamera;

namespace {

// An orthographic camera at (3, -2, -10) with aspect 0.5 (portrait) and size 5.
class ExtensionsCameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        camera = Engine::GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform()->position({3, -2, -10});
        camera->aspect(0.5f);
        camera->orthographicSize(5);
    }

    Engine::Testing engine;
    Camera* camera = nullptr;
};

TEST_F(ExtensionsCameraFixture, SizesFollowTheOrthographicSizeAndAspect) {
    // Height is 2 * 5 = 10 and width 10 * 0.5 = 5, so the edges lie 5 above and below y = -2 and
    // 2.5 either side of x = 3.
    EXPECT_FLOAT_EQ(X::GetHeight(camera), 10);
    EXPECT_FLOAT_EQ(X::GetWidth(camera), 5);
    EXPECT_FLOAT_EQ(X::Top(camera), 3);
    EXPECT_FLOAT_EQ(X::Bottom(camera), -7);
    EXPECT_FLOAT_EQ(X::Right(camera), 5.5f);
    EXPECT_FLOAT_EQ(X::Left(camera), 0.5f);
    EXPECT_FLOAT_EQ(X::GetOrthoSizeFromHeight(camera, 12), 6);
    EXPECT_FLOAT_EQ(X::GetOrthoSizeFromWidth(camera, 12), 12);

    X::SetHeight(camera, 8);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4);
    EXPECT_FLOAT_EQ(X::GetWidth(camera), 4);
    // Width 6 at aspect 0.5 needs height 6 / 0.5 = 12, hence size 6.
    X::SetWidth(camera, 6);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 6);
    EXPECT_FLOAT_EQ(X::GetHeight(camera), 12);
}

TEST(ExtensionsCamera, ANullCameraIsLoggedAndGivesZeros) {
    FrameworkTests::LogCapture log;
    X::SetHeight(nullptr, 3);
    X::SetWidth(nullptr, 3);
    EXPECT_EQ(X::GetWidth(nullptr), 0);
    EXPECT_EQ(X::GetOrthoSizeFromWidth(nullptr, 4), 0);
    EXPECT_EQ(X::Top(nullptr), 0);
    EXPECT_EQ(X::Left(nullptr), 0);
    // Six null calls leave six entries, so a helper that calls another one must not log twice.
    EXPECT_EQ(log.entries.size(), 6u);
}

}  // namespace
