#pragma once

#include <chrono>

namespace Engine {

// Where the frame loop reads the time from: a real clock for play, a manual one for tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed start.
    virtual double Now() const = 0;
    // Waits until Now() reaches `seconds` (the manual clock jumps there).
    virtual void SleepUntil(double seconds) = 0;
    virtual bool isManual() const { return false; }
};

class RealClock final : public Clock {
public:
    double Now() const override;
    void SleepUntil(double seconds) override;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Time moves only when told: Advance() by hand, or by a fixed step per frame.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double stepPerFrame = 0) : _step(stepPerFrame) {}
    double Now() const override { return _now; }
    void SleepUntil(double seconds) override {
        if (seconds > _now) _now = seconds;
    }
    bool isManual() const override { return true; }
    void Advance(double seconds) { _now += seconds; }
    double stepPerFrame() const { return _step; }
    void stepPerFrame(double s) { _step = s; }

private:
    double _now = 0;
    double _step;
};

}  // namespace Engine
