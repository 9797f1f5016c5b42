#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class BoxCollider2D;
class Transform;

// What a 2D query found: the collider (null: nothing), where the ray met it, how far along.
// For a point query, or a ray starting inside the box, point is the origin and distance 0.
class RaycastHit2D {
public:
    RaycastHit2D() = default;
    RaycastHit2D(BoxCollider2D* collider, Vector2 point, Vector2 normal, float distance)
        : _collider(collider), _point(point), _normal(normal), _distance(distance) {}

    BoxCollider2D* collider() const { return _collider; }
    Transform* transform() const;
    Vector2 point() const { return _point; }
    // The box side the ray came through, in world space; zero when it started inside.
    Vector2 normal() const { return _normal; }
    float distance() const { return _distance; }

    explicit operator bool() const { return _collider != nullptr; }

private:
    BoxCollider2D* _collider = nullptr;
    Vector2 _point;
    Vector2 _normal;
    float _distance = 0;
};

}  // namespace Engine
