#pragma once

#include "engine/math/Vector2Int.h"

namespace QorFramework {

class ExtensionsVector2Int {
public:
    ExtensionsVector2Int() = delete;

    // An integer from x included to y excluded, from the engine's random source.
    static int RandomWithin(Engine::Vector2Int range);
};

}  // namespace QorFramework
