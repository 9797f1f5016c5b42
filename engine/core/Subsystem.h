#pragma once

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
};

}  // namespace Engine
