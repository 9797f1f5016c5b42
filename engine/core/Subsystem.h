#pragma once

#include <limits>

namespace Engine {

// A piece of the engine that takes part in the frame (input, tweens, UI, rendering, audio,
// web). The runtime calls every subsystem at each phase, in the order they were added.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    virtual void BeginFrame() {}   // platform events, before anything else
    virtual void FixedStep() {}    // after each round of FixedUpdate
    virtual void Update() {}       // after Update and the routines
    virtual void LateUpdate() {}   // after LateUpdate
    virtual void Render() {}       // layout, drawing, presenting
    virtual void EndFrame() {}     // after the end-of-frame routines

    // Real seconds from now during which the subsystem has nothing to do: 0 when the next frame
    // needs it, infinity when it waits on nothing but events.
    virtual double QuietFor() const { return std::numeric_limits<double>::infinity(); }
    // Blocks until a platform event arrives or `seconds` pass, keeping the event for the next
    // BeginFrame. False when this subsystem has no events to wait on.
    virtual bool WaitForEvents(double /*seconds*/) { return false; }
};

}  // namespace Engine
