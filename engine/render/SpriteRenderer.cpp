/*
 * Places a sprite in the world as a single quad and offers it to the render system while enabled.
 * GetWorldCorners does the geometry, and both bounds and CollectDraws build on it, so the box
 * always matches what is drawn. OnEnable and OnDisable add and remove the renderer as a draw
 * source.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() {
    _receivesUpdates = false;
}

// Freed without a disable (a runtime torn down mid-scene): never leave a dangling source behind.
SpriteRenderer::~SpriteRenderer() {
    RenderSystem::Unregister(this);
}

Vector2 SpriteRenderer::size() const {
    return _sprite ? _sprite->worldSize() : Vector2{};
}

bool SpriteRenderer::GetWorldCorners(Vector3 corners[4]) const {
    if (!_sprite) return false;
    float ppu = _sprite->pixelsPerUnit();
    Vector2 sz = _sprite->worldSize();
    // The pivot is the local origin. A sprite 100 pixels wide at 100 pixels per unit with pivot x
    // 25 runs from -0.25 to 0.75.
    float left = -_sprite->pivot().x / ppu, bottom = -_sprite->pivot().y / ppu;
    float right = left + sz.x, top = bottom + sz.y;
    // Negating both edges mirrors the quad about the pivot, here to 0.25 and -0.75. The corners
    // keep their order and so their texture coordinates, which is what mirrors the picture.
    if (_flipX) {
        left = -left;
        right = -right;
    }
    if (_flipY) {
        bottom = -bottom;
        top = -top;
    }
    const Matrix4x4& world = transform()->localToWorldMatrix();
    corners[0] = world.MultiplyPoint3x4({left, bottom, 0});
    corners[1] = world.MultiplyPoint3x4({left, top, 0});
    corners[2] = world.MultiplyPoint3x4({right, top, 0});
    corners[3] = world.MultiplyPoint3x4({right, bottom, 0});
    return true;
}

Bounds SpriteRenderer::bounds() const {
    Vector3 corners[4];
    if (!GetWorldCorners(corners)) return Bounds(transform()->position(), Vector3::zero());
    // Starts from a corner, as a box started at the origin would always include the origin.
    Bounds b(corners[0], Vector3::zero());
    for (int i = 1; i < 4; ++i) b.Encapsulate(corners[i]);
    return b;
}

Vector3 SpriteRenderer::renderSortPosition() const {
    return transform()->position();
}

const Transform* SpriteRenderer::renderTransform() const {
    return transform();
}

bool SpriteRenderer::renderVisible() const {
    return _sprite != nullptr && isActiveAndEnabled();
}

void SpriteRenderer::CollectDraws(const Camera*, DrawList& out) {
    Vector3 corners[4];
    if (!GetWorldCorners(corners)) return;
    out.AddQuad(_sprite->texture().get(), corners, _sprite->uvRect(), _color);
}

void SpriteRenderer::OnEnable() {
    RenderSystem::Register(this);
}

void SpriteRenderer::OnDisable() {
    RenderSystem::Unregister(this);
}

}  // namespace Engine
