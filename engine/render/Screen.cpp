#include "engine/render/Screen.h"

#include "engine/render/SdlRenderDevice.h"

namespace Engine {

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
