/*
 * Holds the frame's time in one static state that Runtime fills in as a friend and game code reads
 * through static getters. The public setters change only the time scale and the step limits.
 */
#pragma once

namespace Engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

// The frame's time, as the game reads it. Written only by the runtime.
class Time {
public:
    // Inside a fixed step this is the fixed length, so the same movement code works in both kinds
    // of update.
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    // Past 131072 seconds a float moves in steps of 1/64 second; timeAsDouble keeps the precision.
    static float time() { return static_cast<float>(s.time); }
    static double timeAsDouble() { return s.time; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float fixedTime() { return static_cast<float>(s.fixedTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s.realtime); }
    static double realtimeSinceStartupAsDouble() { return s.realtime; }
    static float timeScale() { return s.timeScale; }
    static void timeScale(float value) { s.timeScale = value < 0 ? 0 : value; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    // Zero, negative and NaN values fail the comparison and become 0.0001, so the step stays
    // positive.
    static void fixedDeltaTime(float value) { s.fixedDeltaTime = value > 0.0001f ? value : 0.0001f; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static void maximumDeltaTime(float value) { s.maximumDeltaTime = value; }
    static int frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }

private:
    friend class Runtime;
    using State = TimeState;
    static inline State s{};
};

}  // namespace Engine
