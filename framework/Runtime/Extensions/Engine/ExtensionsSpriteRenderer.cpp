/*
 * Changes a renderer's transparency by copying its colour with a new alpha and writing it back;
 * alpha is passed on unclamped.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsSpriteRenderer.h"

#include "engine/core/Log.h"

namespace QorFramework {

void ExtensionsSpriteRenderer::SetAlpha(Engine::SpriteRenderer* renderer, float alpha) {
    if (!renderer) {
        Engine::Log::Error("ExtensionsSpriteRenderer::SetAlpha: the renderer is null");
        return;
    }
    renderer->color(renderer->color().WithAlpha(alpha));
}

}  // namespace QorFramework
