/*
 * Edits a rect transform's size, anchored position and anchors, and measures its scale against the
 * world. The single-axis position methods go through EditAnchored, while the two ratio getters
 * share Widths. Each public method ends in a null check that logs its own name.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsRectTransform.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QorFramework {

using Engine::RectTransform;
using Engine::Vector2;

namespace {

bool Missing(const RectTransform* rt, const char* helper) {
    if (rt) return false;
    Engine::Log::Error(std::string("ExtensionsRectTransform::") + helper + ": the rect transform is null");
    return true;
}

// Reads the whole position, lets change alter it and writes it back, so an axis that change leaves
// alone keeps its value. The callers' lambdas capture by reference, which holds because change
// runs before this returns and is not stored.
template <class Change>
void EditAnchored(RectTransform* rt, const char* helper, Change change) {
    if (Missing(rt, helper)) return;
    Vector2 p = rt->anchoredPosition();
    change(p);
    rt->anchoredPosition(p);
}

// The rectangle's world width (top-right x minus bottom-left x) and its own width.
void Widths(const RectTransform* rt, float& world, float& own) {
    // Callers check rt for null first. The world width is the x distance between opposite corners,
    // so rotating the rectangle changes it while its own width stays the same.
    Engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    world = corners[2].x - corners[0].x;
    own = rt->rect().width;
}

}  // namespace

void ExtensionsRectTransform::SetWidth(RectTransform* rt, float width) {
    if (Missing(rt, "SetWidth")) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}

void ExtensionsRectTransform::SetHeight(RectTransform* rt, float height) {
    if (Missing(rt, "SetHeight")) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void ExtensionsRectTransform::SetAnchoredPositionX(RectTransform* rt, float x) {
    EditAnchored(rt, "SetAnchoredPositionX", [&](Vector2& p) { p.x = x; });
}

void ExtensionsRectTransform::SetAnchoredPositionY(RectTransform* rt, float y) {
    EditAnchored(rt, "SetAnchoredPositionY", [&](Vector2& p) { p.y = y; });
}

void ExtensionsRectTransform::TranslateX(RectTransform* rt, float x) {
    EditAnchored(rt, "TranslateX", [&](Vector2& p) { p.x += x; });
}

void ExtensionsRectTransform::TranslateY(RectTransform* rt, float y) {
    EditAnchored(rt, "TranslateY", [&](Vector2& p) { p.y += y; });
}

void ExtensionsRectTransform::TranslateXY(RectTransform* rt, float x, float y) {
    EditAnchored(rt, "TranslateXY", [&](Vector2& p) { p += Vector2{x, y}; });
}

void ExtensionsRectTransform::StretchByParent(RectTransform* rt) {
    if (Missing(rt, "StretchByParent")) return;
    // The 3D setter also clears z, which the two-component calls below cannot reach. Anchors at 0
    // and 1 then tie the corners to the parent's, and zero offsets leave no margin.
    rt->anchoredPosition3D({0, 0, 0});
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->offsetMin({0, 0});
    rt->offsetMax({0, 0});
}

float ExtensionsRectTransform::GetUnitPerPixel(const RectTransform* rt) {
    if (Missing(rt, "GetUnitPerPixel")) return 0;
    float world = 0, own = 0;
    Widths(rt, world, own);
    // An own width of 200 that spans 2 world units gives 0.01, and GetPixelPerUnit gives 100. Each
    // getter tests its own divisor, so a zero width yields 0 instead of infinity or NaN.
    return own == 0 ? 0.0f : world / own;
}

float ExtensionsRectTransform::GetPixelPerUnit(const RectTransform* rt) {
    if (Missing(rt, "GetPixelPerUnit")) return 0;
    float world = 0, own = 0;
    Widths(rt, world, own);
    return world == 0 ? 0.0f : own / world;
}

}  // namespace QorFramework
