/*
 * Ties a box collider's lifetime to the physics registry and answers questions about its world
 * shape. Enabling lists it, while disabling or destroying unlists it; Remove ignores a collider
 * without a slot, so destruction after a disable does nothing twice.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

BoxCollider2D::BoxCollider2D() {
    _receivesUpdates = false;
}

// Freed without a disable (a runtime torn down mid-scene): never leave a dangling collider behind.
BoxCollider2D::~BoxCollider2D() {
    Physics2D::Remove(this);
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    RaycastHit2D hit;
    return Physics2D::Test(*this, worldPoint, Vector2::zero(), 0, hit);
}

Bounds BoxCollider2D::bounds() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    float hx = std::fabs(_size.x) * 0.5f, hy = std::fabs(_size.y) * 0.5f;
    // Start from a real corner, not the origin, which would stretch the result. Rotation or skew
    // can make any corner the extreme one, so all four are added.
    Bounds b(m.MultiplyPoint3x4({_offset.x - hx, _offset.y - hy, 0}), Vector3::zero());
    b.Encapsulate(m.MultiplyPoint3x4({_offset.x - hx, _offset.y + hy, 0}));
    b.Encapsulate(m.MultiplyPoint3x4({_offset.x + hx, _offset.y + hy, 0}));
    b.Encapsulate(m.MultiplyPoint3x4({_offset.x + hx, _offset.y - hy, 0}));
    return b;
}

void BoxCollider2D::OnEnable() {
    Physics2D::Add(this);
}

void BoxCollider2D::OnDisable() {
    Physics2D::Remove(this);
}

}  // namespace Engine
