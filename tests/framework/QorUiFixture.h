#pragma once

#include <gtest/gtest.h>

#include "QorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace QorTests {

// The framework fixture with pointer input, UI events, tweens and layout, and one overlay canvas
// on a 1080 x 1920 screen at scale 1, so canvas units are screen pixels.
class QorUiFixture : public QorFixture {
protected:
    explicit QorUiFixture(double frameSeconds = 0.02) : QorFixture(frameSeconds) {
        Engine::Screen::size({1080, 1920});
        engine->runtime().AddSubsystem<Engine::InputSystem>();
        engine->runtime().AddSubsystem<Engine::EventSystem>();
        engine->runtime().AddSubsystem<Engine::TweenManager>();
        engine->runtime().AddSubsystem<Engine::UISystem>();
        canvas = Engine::GameObject::Create("Canvas", nullptr, true)->AddComponent<Engine::Canvas>();
    }
    ~QorUiFixture() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    // A UI object covering `at` of its parent, measured from the parent's bottom-left.
    static Engine::GameObject* Place(const char* name, Engine::Transform* parent, Engine::Rect at) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent, true);
        Engine::RectTransform* rt = go->rectTransform();
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->pivot({0, 0});
        rt->anchoredPosition(at.position());
        rt->sizeDelta(at.size());
        return go;
    }

    void Down(Engine::Vector2 p) {
        Engine::Input::InjectPointerDown(0, p);
        engine->Step();
    }
    void Move(Engine::Vector2 p) {
        Engine::Input::InjectPointerMove(0, p);
        engine->Step();
    }
    void Up(Engine::Vector2 p) {
        Engine::Input::InjectPointerUp(0, p);
        engine->Step();
    }

    Engine::Canvas* canvas = nullptr;
};

}  // namespace QorTests
