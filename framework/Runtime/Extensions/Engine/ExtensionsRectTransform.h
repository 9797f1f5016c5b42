#pragma once

#include "engine/ui/RectTransform.h"

namespace QorFramework {

// Shortcuts on a UI rectangle. A null rectangle is logged and left alone (getters give 0).
class ExtensionsRectTransform {
public:
    ExtensionsRectTransform() = delete;

    // The size along one axis, keeping the current anchors.
    static void SetWidth(Engine::RectTransform* rt, float width);
    static void SetHeight(Engine::RectTransform* rt, float height);

    static void SetAnchoredPositionX(Engine::RectTransform* rt, float x);
    static void SetAnchoredPositionY(Engine::RectTransform* rt, float y);
    // Add to the anchored position.
    static void TranslateX(Engine::RectTransform* rt, float x);
    static void TranslateY(Engine::RectTransform* rt, float y);
    static void TranslateXY(Engine::RectTransform* rt, float x, float y);

    // Fills the parent exactly: anchors (0, 0) to (1, 1), no offsets, anchored position 0.
    static void StretchByParent(Engine::RectTransform* rt);

    // World units across the rectangle per unit of its own width; 0 for a rectangle of no width.
    static float GetUnitPerPixel(const Engine::RectTransform* rt);
    // The inverse; 0 when the rectangle spans no world width.
    static float GetPixelPerUnit(const Engine::RectTransform* rt);
};

}  // namespace QorFramework
