#pragma once

#include "engine/core/Subsystem.h"

namespace Engine {

class RenderSystem;

// Lays out the UI before it is drawn: every root canvas is sized and placed for the screen and
// its camera, then every stale RectTransform is laid out. It runs in its own Render (add it
// before the RenderSystem) and, once a RenderSystem exists, in that system's onBeforeRender as
// well, so the order the two were added in does not matter. A pass with nothing changed only
// checks each canvas.
class UISystem : public Subsystem {
public:
    UISystem() = default;

    void BeginFrame() override;
    void Render() override;

    static void Layout();

private:
    RenderSystem* _hooked = nullptr;
};

}  // namespace Engine
