/*
 * Owns a Runtime driven by a manual clock and advances it by whole frames; the runtime takes
 * ownership of the clock, and the raw pointer kept beside it stays for reading the step.
 */
#include "engine/testing/Testing.h"

#include <cmath>

#include "engine/host/EngineHost.h"
#include "engine/platform/Random.h"

namespace Engine {

Testing::Testing(Options options) {
    auto clock = std::make_unique<ManualClock>(options.frameSeconds);
    _clock = clock.get();
    _runtime = std::make_unique<Runtime>(std::move(clock));
    Random::InitState(options.seed);
    if (options.standardSubsystems) EngineHost::AddStandardSubsystems(*_runtime, nullptr, /*headless=*/true);
    _runtime->RegisterScene(0, "Test", [](Scene&) {});
    _runtime->LoadScene(0);
}

Testing::~Testing() = default;

void Testing::Step(int frames) {
    for (int i = 0; i < frames; ++i) _runtime->Step();
}

void Testing::StepSeconds(double seconds) {
    double step = _clock->stepPerFrame();
    if (step <= 0) return;
    // Rounds up to whole frames: at 0.25 s per frame, 0.6 s takes three. The small subtraction
    // stops a quotient a hair above a whole number from costing an extra frame.
    int frames = static_cast<int>(std::ceil(seconds / step - 1e-9));
    Step(frames);
}

}  // namespace Engine
