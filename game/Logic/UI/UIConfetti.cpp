/*
 * Places each paper bit for a given progress t, giving it a progress u of its own from its start
 * and length.
 */
#include "game/Logic/UI/UIConfetti.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace Game {

void UIConfetti::Show(float t) {
    constexpr float kTau = 6.2831853f;
    for (Bit& bit : _bits) {
        Engine::RectTransform* rect = bit.rect.get();
        Engine::Image* image = bit.image.get();
        if (!rect || !image) continue;
        // Start 0.2 and length 0.5 make t = 0.45 into u = 0.5. The floor avoids dividing by zero.
        const float u = (t - bit.start) / std::max(bit.length, 0.01f);
        // The test on t hides bits whose course would run past the end.
        const bool visible = t < 1 && u > 0 && u < 1;
        image->enabled(visible);
        if (!visible) continue;
        // A quick toss down from above the edge, then a steady flutter.
        const float fall = bit.fall * (0.25f * (1 - (1 - u) * (1 - u)) + 0.75f * u);
        const float x = bit.drift * u + bit.sway * std::sin(kTau * (1.5f * u + bit.phase));
        // With a fall of 2400, y goes from 60 through -1290 at u = 0.5 towards -2340.
        rect->anchoredPosition({x, 60 - fall});
        rect->localRotation(Engine::Quaternion::Euler(0, 0, 360 * bit.turns * u + 360 * bit.phase));
        // Tumbling: the bit turns edge-on and back.
        const float flip = std::cos(kTau * (bit.turns * u + bit.phase));
        rect->localScale({0.25f + 0.75f * std::abs(flip), 1, 1});
    }
}

}  // namespace Game
