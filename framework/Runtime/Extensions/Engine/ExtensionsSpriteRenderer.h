#pragma once

#include "engine/render/SpriteRenderer.h"

namespace QorFramework {

class ExtensionsSpriteRenderer {
public:
    ExtensionsSpriteRenderer() = delete;

    // Replaces the colour's alpha, keeping red, green and blue. A null renderer is logged.
    static void SetAlpha(Engine::SpriteRenderer* renderer, float alpha);
};

}  // namespace QorFramework
