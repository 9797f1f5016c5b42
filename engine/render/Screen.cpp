/*
 * Answers what size, density and safe area the game's screen has. Each of these getters returns
 * the value set by hand if there is one; otherwise size and dpi ask the current device and fall
 * back to constants without one, while safeArea is worked out from size.
 */
#include "engine/render/Screen.h"

#include "engine/core/Redraw.h"
#include "engine/core/Statics.h"
#include "engine/render/SdlRenderDevice.h"

namespace Engine {

namespace {
// The settings are a test's; registered so a reset of the engine's statics drops them.
void Registered() {
    // The static is initialized once, so however often the setters run, Reset is registered a
    // single time.
    static const bool registered = (Statics::Register(&Screen::Reset), true);
    (void)registered;
}
}  // namespace

void Screen::size(Vector2Int pixels) {
    Registered();
    s_size = pixels;
    Redraw::Mark();
}

void Screen::dpi(float dotsPerInch) {
    Registered();
    s_dpi = dotsPerInch;
}

void Screen::safeArea(Rect area) {
    Registered();
    s_safeArea = area;
    Redraw::Mark();
}

Vector2Int Screen::size() {
    if (s_size) return *s_size;
    if (SdlRenderDevice* device = SdlRenderDevice::current()) return device->screenSize();
    return {1080, 1920};
}

float Screen::dpi() {
    if (s_dpi) return *s_dpi;
    if (SdlRenderDevice* device = SdlRenderDevice::current()) return device->dpi();
    return 96.0f;
}

Rect Screen::safeArea() {
    if (s_safeArea) return *s_safeArea;
    // Goes through size(), so a size set by hand shapes it too: 800 x 600 gives {0, 0, 800, 600}.
    Vector2Int s = size();
    return {0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

ScreenOrientation Screen::orientation() {
    Vector2Int s = size();
    return s.y >= s.x ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

void Screen::Reset() {
    s_size.reset();
    s_dpi.reset();
    s_safeArea.reset();
}

}  // namespace Engine
