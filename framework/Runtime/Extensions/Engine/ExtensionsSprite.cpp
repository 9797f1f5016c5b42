/*
 * Measures a sprite and derives scales, texture coordinates and pivot offsets from it. The helpers
 * check for null, directly or by forwarding to one that does, then read the sprite afresh, so
 * nothing is kept between calls. The three texture-coordinate forms share one edge computation and
 * differ just in how they lay the edges out, and divisions go through one helper that turns a zero
 * divisor into 0.
 */
#include "framework/Runtime/Extensions/Engine/ExtensionsSprite.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace QorFramework {

using Engine::Sprite;
using Engine::Vector2;

namespace {

bool Missing(const Sprite* sprite, const char* helper) {
    if (sprite) return false;
    Engine::Log::Error(std::string("ExtensionsSprite::") + helper + ": the sprite is null");
    return true;
}

float Ratio(float a, float b) {
    return b == 0 ? 0.0f : a / b;
}

// (left, bottom, right, top) with the mirroring applied.
Engine::Vector4 Edges(const Sprite* sprite, bool mirrorX, bool mirrorY) {
    // The sprite must not be null here, so callers check first. With x edges 0.25 and 0.5, mirrorX
    // gives left 0.5 and right 0.25.
    Engine::Rect uv = sprite->uvRect();
    float left = uv.xMin(), right = uv.xMax(), bottom = uv.yMin(), top = uv.yMax();
    if (mirrorX) std::swap(left, right);
    if (mirrorY) std::swap(bottom, top);
    return {left, bottom, right, top};
}

}  // namespace

float ExtensionsSprite::GetWidth(const Sprite* sprite) {
    return Missing(sprite, "GetWidth") ? 0.0f : sprite->worldSize().x;
}

float ExtensionsSprite::GetHeight(const Sprite* sprite) {
    return Missing(sprite, "GetHeight") ? 0.0f : sprite->worldSize().y;
}

Engine::Vector3 ExtensionsSprite::GetScale(const Sprite* sprite, float desiredWidth, float desiredHeight,
                                           bool preserveAspect) {
    if (Missing(sprite, "GetScale")) return {};
    Vector2 size = sprite->worldSize();
    float x = Ratio(desiredWidth, size.x), y = Ratio(desiredHeight, size.y);
    // A 2 by 1 sprite asked for 4 by 4 has ratios 2 and 4; using 4 for both gives 8 by 4, too wide
    // but with no gap.
    if (preserveAspect) x = y = std::max(x, y);
    return {x, y, 1};
}

Engine::Vector3 ExtensionsSprite::GetScale(const Sprite* sprite, Vector2 desiredSize, bool preserveAspect) {
    return GetScale(sprite, desiredSize.x, desiredSize.y, preserveAspect);
}

float ExtensionsSprite::GetFixedHeight(const Sprite* sprite, float width) {
    if (Missing(sprite, "GetFixedHeight")) return 0;
    Vector2 size = sprite->worldSize();
    // A 2 by 1 sprite at width 6 gives 6 * 1 / 2 = 3.
    return Ratio(width * size.y, size.x);
}

float ExtensionsSprite::GetFixedWidth(const Sprite* sprite, float height) {
    if (Missing(sprite, "GetFixedWidth")) return 0;
    Vector2 size = sprite->worldSize();
    return Ratio(height * size.x, size.y);
}

Engine::Vector4 ExtensionsSprite::GetUVs(const Sprite* sprite, bool mirrorX, bool mirrorY) {
    if (Missing(sprite, "GetUVs")) return {};
    return Edges(sprite, mirrorX, mirrorY);
}

void ExtensionsSprite::GetUVs(const Sprite* sprite, Vector2& bottomLeft, Vector2& topLeft, Vector2& topRight,
                              Vector2& bottomRight, bool mirrorX, bool mirrorY) {
    // The outputs are written for a null sprite too, so the caller's variables do not keep old
    // values.
    Engine::Vector4 e = Missing(sprite, "GetUVs") ? Engine::Vector4{} : Edges(sprite, mirrorX, mirrorY);
    bottomLeft = {e.x, e.y};
    topLeft = {e.x, e.w};
    topRight = {e.z, e.w};
    bottomRight = {e.z, e.y};
}

void ExtensionsSprite::GetUVs(const Sprite* sprite, Vector2& origin, Vector2& size, bool mirrorX,
                              bool mirrorY) {
    Engine::Vector4 e = Missing(sprite, "GetUVs") ? Engine::Vector4{} : Edges(sprite, mirrorX, mirrorY);
    origin = {e.x, e.y};
    // With x edges 0.25 and 0.5 mirrored, origin.x is 0.5 and size.x is -0.25, so origin + size
    // still lands on the opposite edge.
    size = {e.z - e.x, e.w - e.y};
}

Vector2 ExtensionsSprite::NormalizedPivot(const Sprite* sprite) {
    if (Missing(sprite, "NormalizedPivot")) return {};
    Engine::Rect rect = sprite->rect();
    // Pivot and rect are in the same unit, which cancels out: 16 in a width of 64 gives 0.25.
    return {Ratio(sprite->pivot().x, rect.width), Ratio(sprite->pivot().y, rect.height)};
}

void ExtensionsSprite::FixPosByPivot(const Sprite* sprite, float& left, float& top, float& right,
                                     float& bottom, bool mirrorX, bool mirrorY) {
    if (Missing(sprite, "FixPosByPivot")) return;
    Vector2 pivot = NormalizedPivot(sprite);
    if (mirrorX) pivot.x = 1 - pivot.x;
    if (mirrorY) pivot.y = 1 - pivot.y;
    // Both shifts are computed before an edge moves, which keeps the size unchanged. Left 10 and
    // right 14 with pivot.x 0.25 give dx = 1, so 9 and 13; mirrored, dx = 3 gives 7 and 11.
    const float dx = (right - left) * pivot.x, dy = (top - bottom) * pivot.y;
    left -= dx;
    right -= dx;
    bottom -= dy;
    top -= dy;
}

}  // namespace QorFramework
