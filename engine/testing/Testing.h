#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

// A fresh engine for a test: manual clock, seeded random source, an empty active scene, nothing
// from the test before.
// Step frames or seconds; the clock moves by `frameSeconds` per frame.
class Testing {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
        uint32_t seed = 12345;
        // The whole engine's subsystems (input, UI events, tweens, web, silent audio, layout, and
        // a render system without a device); off, a test adds only what it needs.
        bool standardSubsystems = false;
    };

    Testing() : Testing(Options{}) {}
    explicit Testing(Options options);
    Testing(const Testing&) = delete;
    Testing& operator=(const Testing&) = delete;
    ~Testing();

    Runtime& runtime() { return *_runtime; }
    ManualClock& clock() { return *_clock; }
    Scene& scene() { return *_runtime->activeScene(); }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of clock time have passed.
    void StepSeconds(double seconds);

private:
    ManualClock* _clock;
    std::unique_ptr<Runtime> _runtime;
};

}  // namespace Engine
