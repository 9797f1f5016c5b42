#pragma once

#include "engine/math/Vector3.h"

namespace QorFramework {

// The rounding helpers give whole numbers as floats, so values beyond the range of int stay exact.
class ExtensionsVector3 {
public:
    ExtensionsVector3() = delete;

    static Engine::Vector3 MultipliedBy(Engine::Vector3 a, Engine::Vector3 b);
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
    static Engine::Vector3 RoundToInt(Engine::Vector3 v);
    static Engine::Vector3 FloorToInt(Engine::Vector3 v);
    static Engine::Vector3 CeilToInt(Engine::Vector3 v);
};

}  // namespace QorFramework
