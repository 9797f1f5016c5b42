#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"

namespace QorFramework {

// Sizes, scales and texture coordinates of a sprite. Sizes are in world units. A null sprite is
// logged and gives zeros; a ratio against a zero size is 0 rather than infinite.
class ExtensionsSprite {
public:
    ExtensionsSprite() = delete;

    static float GetWidth(const Engine::Sprite* sprite);
    static float GetHeight(const Engine::Sprite* sprite);

    // (desired width / width, desired height / height, 1); with preserveAspect the larger ratio on
    // both x and y, so the sprite covers the desired size.
    static Engine::Vector3 GetScale(const Engine::Sprite* sprite, float desiredWidth, float desiredHeight,
                                    bool preserveAspect);
    static Engine::Vector3 GetScale(const Engine::Sprite* sprite, Engine::Vector2 desiredSize,
                                    bool preserveAspect);

    // The other side at the sprite's aspect.
    static float GetFixedHeight(const Engine::Sprite* sprite, float width);
    static float GetFixedWidth(const Engine::Sprite* sprite, float height);

    // The sprite's region of its texture in 0..1, v from the bottom; mirroring swaps left and
    // right (x) or bottom and top (y). All zero without a texture.
    // As (left, bottom, right, top):
    static Engine::Vector4 GetUVs(const Engine::Sprite* sprite, bool mirrorX = false, bool mirrorY = false);
    // As the four corners:
    static void GetUVs(const Engine::Sprite* sprite, Engine::Vector2& bottomLeft, Engine::Vector2& topLeft,
                       Engine::Vector2& topRight, Engine::Vector2& bottomRight, bool mirrorX = false,
                       bool mirrorY = false);
    // As origin (left, bottom) and size (right - left, top - bottom), negative where mirrored:
    static void GetUVs(const Engine::Sprite* sprite, Engine::Vector2& origin, Engine::Vector2& size,
                       bool mirrorX = false, bool mirrorY = false);

    // The pivot as fractions of the sprite's size from its bottom-left corner.
    static Engine::Vector2 NormalizedPivot(const Engine::Sprite* sprite);

    // Shifts a rectangle by the pivot's share of its size, so that the point that was its
    // bottom-left corner becomes the pivot: (0, 0, w, h) with pivot (0.5, 0.5) becomes
    // (-w/2, -h/2, w/2, h/2). Mirroring flips the pivot (1 - pivot) on that axis.
    static void FixPosByPivot(const Engine::Sprite* sprite, float& left, float& top, float& right,
                              float& bottom, bool mirrorX = false, bool mirrorY = false);
};

}  // namespace QorFramework
