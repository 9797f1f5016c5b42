#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace UiTest {

using namespace Engine;

// Passes a size and a fixed label to the base class, enough for code that asks a texture for its
// dimensions.
class FakeTexture : public Texture {
public:
    FakeTexture(int width, int height) : Texture(width, height, "fake") {}
};

// Inline because the header is included by several test sources, which would otherwise each define
// the same function.
inline void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
inline void ExpectNear(Rect a, Rect b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.width, b.width, eps);
    EXPECT_NEAR(a.height, b.height, eps);
}

// An engine with input, the event system and UI layout, and one overlay canvas on a screen of
// `screen` pixels at scale 1, so canvas units are screen pixels.
class UiFixture : public ::testing::Test {
public:
    explicit UiFixture(Vector2Int screen = {1080, 1920}) {
        // Set before the canvas is made, so that the canvas starts out with the right screen size.
        Screen::size(screen);
        engine.runtime().AddSubsystem<InputSystem>();
        events = engine.runtime().AddSubsystem<EventSystem>();
        engine.runtime().AddSubsystem<UISystem>();
        canvas = MakeCanvas("Canvas");
    }
    // The screen size is global state; without the reset it would carry over into the next test.
    ~UiFixture() override { Screen::Reset(); }

    Canvas* MakeCanvas(const char* name) {
        GameObject* go = GameObject::Create(name, nullptr, true);
        return go->AddComponent<Canvas>();
    }

    // A UI object placed at a rectangle of its parent, measured from the parent's bottom-left.
    GameObject* Place(const char* name, Transform* parent, Rect at) {
        // With both anchors and the pivot at (0, 0), the anchored position is the lower-left
        // corner and the size delta the full size. {100, 200, 600, 800} therefore reaches up to
        // (700, 1000).
        GameObject* go = GameObject::Create(name, parent, true);
        RectTransform* rt = go->rectTransform();
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->pivot({0, 0});
        rt->anchoredPosition(at.position());
        rt->sizeDelta(at.size());
        return go;
    }
    Image* PlaceImage(const char* name, Transform* parent, Rect at) {
        return Place(name, parent, at)->AddComponent<Image>();
    }

    void Down(int id, Vector2 p) {
        Input::InjectPointerDown(id, p);
        engine.Step();
    }
    void Move(int id, Vector2 p) {
        Input::InjectPointerMove(id, p);
        engine.Step();
    }
    void Up(int id, Vector2 p) {
        Input::InjectPointerUp(id, p);
        engine.Step();
    }
    // Press and release fall in two separate frames, with no move between them.
    void Tap(int id, Vector2 p) {
        Down(id, p);
        Up(id, p);
    }

    Testing engine;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace UiTest
