#pragma once

#include "engine/math/Color.h"

namespace QorFramework {

class ExtensionsColor {
public:
    ExtensionsColor() = delete;

    // r + g + b + a.
    static float Magnitude(Engine::Color color);
};

}  // namespace QorFramework
