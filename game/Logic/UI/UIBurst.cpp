/*
 * Draws a burst for a given progress t: sparks travel from the centre to their end points while a
 * ring swells and fades. Each frame depends on t alone, and t of 1 or more disables the images.
 */
#include "game/Logic/UI/UIBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Game {

namespace {

// Fast start, soft landing: 0.5 gives 0.875, and 1 gives 1.
float OutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

void SetAlpha(Engine::Image* image, float alpha) {
    Engine::Color c = image->color();
    c.a = alpha;
    image->color(c);
}

}  // namespace

void UIBurst::Show(float t) {
    const bool visible = t < 1;
    const float travel = OutCubic(t);
    for (Spark& spark : _sparks) {
        Engine::RectTransform* rect = spark.rect.get();
        Engine::Image* image = spark.image.get();
        if (!rect || !image) continue;
        image->enabled(visible);
        if (!visible) continue;
        rect->anchoredPosition({spark.to.x * travel, spark.to.y * travel});
        // Full size at once, then smaller as it flies; it fades over the second half.
        const float size = spark.size * (1 - 0.6f * t);
        // A spark of size 40 is 28 at half time and nears 16 at the end.
        rect->sizeDelta({size, size});
        SetAlpha(image, t < 0.5f ? 1 : 1 - (t - 0.5f) * 2);
    }
    if (Engine::Image* ring = _ring.get()) {
        ring->enabled(visible);
        if (visible) {
            // Grows from 0.35 to 1.2 times the ring size, done at t = 0.625; after that it only
            // fades.
            const float size = _ringSize * (0.35f + 0.85f * OutCubic(std::min(t * 1.6f, 1.0f)));
            ring->rectTransform()->sizeDelta({size, size});
            SetAlpha(ring, 0.9f * (1 - t) * (1 - t));
        }
    }
}

}  // namespace Game
