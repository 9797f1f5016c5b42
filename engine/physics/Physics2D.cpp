#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

namespace {

struct Registry {
    std::vector<BoxCollider2D*> colliders;
    uint64_t nextSequence = 1;
};

Registry& Colliders() {
    static Registry registry;
    return registry;
}

// Points on an edge count as inside, with room for the rounding of the inverse transform.
constexpr float kEdgeSlack = 1e-5f;

// A zero direction, or no length to travel, makes the query a point test.
bool IsPointQuery(Vector2 direction, float distance) {
    return !(distance > 0) || direction.sqrMagnitude() < 1e-12f;
}

}  // namespace

Transform* RaycastHit2D::transform() const {
    return _collider ? _collider->transform() : nullptr;
}

void Physics2D::Add(BoxCollider2D* collider) {
    Registry& r = Colliders();
    collider->_enableSequence = r.nextSequence++;
    if (collider->_slot >= 0) return;
    collider->_slot = static_cast<int>(r.colliders.size());
    r.colliders.push_back(collider);
}

void Physics2D::Remove(BoxCollider2D* collider) {
    Registry& r = Colliders();
    int slot = collider->_slot;
    if (slot < 0) return;
    BoxCollider2D* last = r.colliders.back();
    r.colliders.pop_back();
    if (slot < static_cast<int>(r.colliders.size())) {
        r.colliders[slot] = last;
        last->_slot = slot;
    }
    collider->_slot = -1;
}

int Physics2D::colliderCount() {
    return static_cast<int>(Colliders().colliders.size());
}

// The box is tested in its own local space: the world ray goes through the inverse of the 2D
// part of the object's world matrix. That map is affine, so distances along the ray keep their
// parameter and the nearest hit is the same in both spaces.
bool Physics2D::Test(const BoxCollider2D& collider, Vector2 origin, Vector2 direction, float distance,
                     RaycastHit2D& hit) {
    const Matrix4x4& m = collider.transform()->localToWorldMatrix();
    float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;  // scaled flat: nothing to hit
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    Vector2 rel{origin.x - m.m[3][0], origin.y - m.m[3][1]};
    Vector2 o{ia * rel.x + ib * rel.y, ic * rel.x + id * rel.y};
    Vector2 half{std::fabs(collider._size.x) * 0.5f, std::fabs(collider._size.y) * 0.5f};
    Vector2 lo = collider._offset - half, hi = collider._offset + half;

    // Starting inside is a hit at once, for points and rays alike.
    const bool inside = o.x >= lo.x - kEdgeSlack && o.x <= hi.x + kEdgeSlack && o.y >= lo.y - kEdgeSlack &&
                        o.y <= hi.y + kEdgeSlack;
    if (inside) {
        hit = RaycastHit2D(const_cast<BoxCollider2D*>(&collider), origin, Vector2::zero(), 0);
        return true;
    }
    if (IsPointQuery(direction, distance)) return false;

    Vector2 dl{ia * direction.x + ib * direction.y, ic * direction.x + id * direction.y};
    float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    const float os[2] = {o.x, o.y}, ds[2] = {dl.x, dl.y}, los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(ds[axis]) < 1e-12f) {
            if (os[axis] < los[axis] || os[axis] > his[axis]) return false;
            continue;
        }
        float t1 = (los[axis] - os[axis]) / ds[axis], t2 = (his[axis] - os[axis]) / ds[axis];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
        }
        exit = std::min(exit, t2);
    }
    // The origin is outside, so a hit has a real entry in front of it.
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > distance) return false;

    // The normal of the entered side, through the inverse transpose back to world space.
    Vector2 local =
        enterAxis == 0 ? Vector2{ds[0] > 0 ? -1.0f : 1.0f, 0} : Vector2{0, ds[1] > 0 ? -1.0f : 1.0f};
    Vector2 normal = Vector2{ia * local.x + ic * local.y, ib * local.x + id * local.y}.normalized();
    hit = RaycastHit2D(const_cast<BoxCollider2D*>(&collider), origin + direction * enter, normal, enter);
    return true;
}

bool Physics2D::Better(const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.distance() != y.distance()) return x.distance() < y.distance();
    float zx = x.collider()->transform()->position().z, zy = y.collider()->transform()->position().z;
    if (zx != zy) return zx < zy;
    return x.collider()->_enableSequence > y.collider()->_enableSequence;
}

void Physics2D::Collect(Vector2 origin, Vector2 direction, float distance, int layerMask,
                        std::vector<RaycastHit2D>& hits) {
    const LayerMask mask(layerMask);
    Vector2 dir = direction.normalized();
    RaycastHit2D hit;
    for (BoxCollider2D* collider : Colliders().colliders) {
        if (!mask.Contains(collider->gameObject()->layer())) continue;
        if (Test(*collider, origin, dir, distance, hit)) hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(), Better);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    const LayerMask mask(layerMask);
    Vector2 dir = direction.normalized();
    RaycastHit2D best, hit;
    for (BoxCollider2D* collider : Colliders().colliders) {
        if (!mask.Contains(collider->gameObject()->layer())) continue;
        if (Test(*collider, origin, dir, distance, hit) && (!best || Better(hit, best))) best = hit;
    }
    return best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> hits;
    Collect(origin, direction, distance, layerMask, hits);
    return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return Raycast(point, Vector2::zero(), 0, layerMask).collider();
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<RaycastHit2D> hits;
    Collect(point, Vector2::zero(), 0, layerMask, hits);
    std::vector<BoxCollider2D*> out;
    out.reserve(hits.size());
    for (const RaycastHit2D& h : hits) out.push_back(h.collider());
    return out;
}

}  // namespace Engine
