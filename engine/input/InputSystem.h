#pragma once

#include "engine/core/Subsystem.h"

namespace Engine {

// Applies the input injected since the last frame at the start of each frame. Add it after the
// platform's event pump so that events pumped this frame are seen this frame. It leaves Input
// clean when it goes, so no pointer or key outlives the runtime that owned it.
class InputSystem : public Subsystem {
public:
    ~InputSystem() override;

    void BeginFrame() override;
};

}  // namespace Engine
