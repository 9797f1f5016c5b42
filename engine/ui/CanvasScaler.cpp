/*
 * Turns a canvas size in pixels into one scale factor by comparing it with the reference
 * resolution. The setters keep that reference positive and the match within 0 to 1, which
 * ScaleFactorFor relies on for its divisions and its blend.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"

namespace Engine {

void CanvasScaler::matchWidthOrHeight(float value) {
    if (std::isnan(value)) {
        Log::Warning("CanvasScaler '" + name() + "': matchWidthOrHeight NaN ignored");
        return;
    }
    _match = value < 0 ? 0 : (value > 1 ? 1 : value);
    Redraw::Mark();
}

void CanvasScaler::screenMatchMode(ScreenMatchMode mode) {
    _mode = mode;
    Redraw::Mark();
}

void CanvasScaler::referenceResolution(Vector2 value) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(value.x > 0 && value.y > 0)) {
        Log::Error("CanvasScaler '" + name() + "': reference resolution " + std::to_string(value.x) + " x " +
                   std::to_string(value.y) + " refused, it must be positive");
        return;
    }
    _referenceResolution = value;
    Redraw::Mark();
}

float CanvasScaler::ScaleFactorFor(Vector2 pixels) const {
    // No screen yet (or a collapsed camera rect): nothing sensible to scale to.
    if (!(pixels.x > 0 && pixels.y > 0)) return 1;
    const float byWidth = pixels.x / _referenceResolution.x, byHeight = pixels.y / _referenceResolution.y;
    switch (_mode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms makes doubling and halving cancel out: ratios of 2 and 0.5 at a match of
    // 0.5 give 1, where a plain average would give 1.25.
    float logWidth = std::log2(byWidth);
    float logHeight = std::log2(byHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

}  // namespace Engine
