/*
 * Measures seconds on the steady clock, which system time changes do not move, and sleeps until a
 * given reading.
 */
#include "engine/core/Clock.h"

#include <thread>

namespace Engine {

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void RealClock::SleepUntil(double seconds) {
    double wait = seconds - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace Engine
