#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/Testing.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// A fresh engine with a tween manager and frames of 1/8 s (exact in binary, so times add up
// exactly), a float to animate and an event log.
class TweenFixture : public ::testing::Test {
public:
    TweenFixture() { UseFrames(0.125); }

    void UseFrames(double seconds) {
        engine.reset();
        engine = std::make_unique<Engine::Testing>(Engine::Testing::Options{seconds});
        engine->runtime().AddSubsystem<Engine::TweenManager>();
    }
    void Step(int frames = 1) { engine->Step(frames); }

    // A linear tween of `value` (or another float) to `end`.
    std::shared_ptr<Engine::Tweener<float>> FloatTo(float end, float duration, float* target = nullptr) {
        float* v = target ? target : &value;
        return Engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration)
            ->SetEase(Engine::Ease::Linear);
    }
    Engine::Tween::Callback Record(std::string name) {
        return [this, name] { events.push_back(name); };
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::unique_ptr<Engine::Testing> engine;
    float value = 0;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;
