/*
 * Walks the children in order with a running y, measured down from the top edge, and writes each
 * one's anchors, size and position before setting its own height from where y ends.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void VerticalLayoutGroup::Arrange() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    float y = _padding;
    bool first = true;
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(self->GetChild(i));
        if (!child || !child->gameObject()->activeSelf()) continue;
        // Spacing goes between children only: with padding 10, spacing 5 and heights 40 and 20,
        // they sit at -10 and -55, and the total is 85.
        if (!first) y += _spacing;
        first = false;
        const float height = child->sizeDelta().y;
        // Only real changes, so a settled list marks nothing for layout.
        const Vector2 anchorMin{0, 1}, anchorMax{1, 1}, pivot{0.5f, 1};
        if (child->anchorMin() != anchorMin) child->anchorMin(anchorMin);
        if (child->anchorMax() != anchorMax) child->anchorMax(anchorMax);
        if (child->pivot() != pivot) child->pivot(pivot);
        // With anchors at both sides, a width of -2 * padding means that much narrower than the
        // parent.
        const Vector2 size{-2 * _padding, height};
        if (child->sizeDelta() != size) child->sizeDelta(size);
        const Vector2 position{0, -y};
        if (child->anchoredPosition() != position) child->anchoredPosition(position);
        y += height;
    }
    const float total = y + _padding;
    if (self->sizeDelta().y != total) self->sizeDelta({self->sizeDelta().x, total});
}

}  // namespace Engine
