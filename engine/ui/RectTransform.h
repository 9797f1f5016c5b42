#pragma once

#include "engine/core/Transform.h"

namespace Engine {

// The transform of a UI element (the layout lives with the UI toolkit).
class RectTransform : public Transform {
public:
    RectTransform() = default;
};

}  // namespace Engine
