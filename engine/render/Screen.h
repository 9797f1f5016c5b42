#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"

namespace Engine {

enum class ScreenOrientation { Portrait, Landscape };

// The game's screen: the letterboxed area of the current device (SdlRenderDevice::current()).
// Tests without a device set what they need; Reset() drops those settings.
class Screen {
public:
    // Without a device and without a set size: the 1080 x 1920 reference screen.
    static int width() { return size().x; }
    static int height() { return size().y; }
    static Vector2Int size();
    static void size(Vector2Int pixels);

    static float dpi();
    static void dpi(float dotsPerInch);

    // The part of the screen no notch or rounded corner covers, screen pixels with the origin at
    // the bottom-left: the whole screen on desktop.
    static Rect safeArea();
    static void safeArea(Rect area);

    // Portrait while the screen is at least as tall as it is wide.
    static ScreenOrientation orientation();

    static void Reset();

private:
    static inline std::optional<Vector2Int> s_size;
    static inline std::optional<float> s_dpi;
    static inline std::optional<Rect> s_safeArea;
};

}  // namespace Engine
