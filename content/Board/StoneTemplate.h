#pragma once

#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace Game {

// The stone: the tile face, the icon on it, a collider over the unit square on the stone layer,
// and the stone's logic and animation.
class StoneTemplate {
public:
    StoneTemplate() = delete;

    // The physics layer of the stones' colliders; the picking mask selects it.
    static constexpr int kLayer = 8;
    static constexpr const char* kLayerName = "Stone";
    static constexpr const char* kName = "Stone";
    // The face art is rasterised this many pixels per board unit.
    static constexpr int kPixelsPerUnit = 128;
    // The icon's size on the face, as a fraction of the stone.
    static constexpr float kIconScale = 0.7f;
    // The shadow art is a little larger than the stone so its edge can fade out.
    static constexpr int kShadowPixels = 160;
    static constexpr Engine::Vector3 kShadowOffset{0.07f, -0.09f, 0.002f};

    static const Engine::Prefab& prefab();
};

}  // namespace Game
