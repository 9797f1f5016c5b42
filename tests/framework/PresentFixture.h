#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace QorTests {

// Frames of 1/64 s, a time every float holds exactly, so the frame in which a timed change
// lands is known: the presentation tests check timings by counting frames.
inline constexpr double kFrame = 1.0 / 64.0;

// An engine with input, the event system, tweens and UI layout, and one overlay canvas at scale
// 1 on a 1080 x 1920 screen, so canvas units are screen pixels.
class PresentFixture : public QorFixture {
protected:
    PresentFixture() : QorFixture(kFrame) {
        Engine::Screen::size({1080, 1920});
        engine->runtime().AddSubsystem<Engine::InputSystem>();
        engine->runtime().AddSubsystem<Engine::EventSystem>();
        engine->runtime().AddSubsystem<Engine::TweenManager>();
        engine->runtime().AddSubsystem<Engine::UISystem>();
        canvas = MakeCanvas("Canvas");
    }
    ~PresentFixture() override { Engine::Screen::Reset(); }

    Engine::Canvas* MakeCanvas(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, nullptr, true);
        return go->AddComponent<Engine::Canvas>();
    }

    void Step(int frames = 1) { engine->Step(frames); }
    // Steps until `done` holds, at most `limit` frames; returns the frames stepped, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }
    // The frames a change of `seconds` takes at 1/64 s a frame: the first frame that reaches it.
    static int FramesFor(double seconds) {
        int frames = static_cast<int>(seconds / kFrame);
        return frames * kFrame >= seconds - 1e-7 ? frames : frames + 1;
    }

    void PressKey(Engine::KeyCode key) {
        Engine::Input::InjectKeyDown(key);
        Step();
        Engine::Input::InjectKeyUp(key);
    }
    void Tap(Engine::Vector2 screen) {
        Engine::Input::InjectPointerDown(0, screen);
        Step();
        Engine::Input::InjectPointerUp(0, screen);
        Step();
    }

    void ExpectLogged(const std::string& part) { EXPECT_TRUE(Logged(part)) << "nothing logged with: " << part; }

    Engine::Canvas* canvas = nullptr;
};

}  // namespace QorTests
