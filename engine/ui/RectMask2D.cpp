/*
 * Gives a mask's clipping box and tests whether a cast line passes the masks above an element.
 * ClipRect takes the bounds of the four world corners, while Hits maps the line into the rect's
 * local space and so follows rotation and scale. Clips runs Hits up the parent chain and stops at
 * the first miss.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Rect RectMask2D::ClipRect() const {
    const auto* rt = dynamic_cast<const RectTransform*>(transform());
    if (!rt) return {};
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool RectMask2D::Hits(const RectTransform* rt, Vector3 origin, Vector3 direction, bool rayOnly) {
    if (!rt) return false;
    // A rect scaled flat to nothing covers nothing (and has no inverse to map the line with).
    const Matrix4x4& m = rt->localToWorldMatrix();
    Vector3 c0{m.m[0][0], m.m[0][1], m.m[0][2]}, c1{m.m[1][0], m.m[1][1], m.m[1][2]},
        c2{m.m[2][0], m.m[2][1], m.m[2][2]};
    if (std::fabs(Vector3::Dot(c0, Vector3::Cross(c1, c2))) < 1e-12f) return false;
    Matrix4x4 toLocal = m.inverse();
    Vector3 o = toLocal.MultiplyPoint3x4(origin);
    Vector3 d = toLocal.MultiplyVector(direction);
    // Seen edge-on the rect covers nothing.
    if (std::fabs(d.z) < 1e-9f) return false;
    // The rect lies in the local plane z = 0, so o.z = -10 and d.z = 2 meet it at t = 5. A
    // negative t is behind the origin, which counts only for a full line.
    float t = -o.z / d.z;
    if (rayOnly && t < 0) return false;
    Vector3 p = o + d * t;
    return rt->rect().Contains({p.x, p.y});
}

// No enabled mask gives true; an enabled mask without a RectTransform gives false, through the
// null test in Hits.
bool RectMask2D::Clips(const Transform* t, Vector3 origin, Vector3 direction, bool rayOnly) {
    for (; t; t = t->parent()) {
        const auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        if (!Hits(dynamic_cast<const RectTransform*>(t), origin, direction, rayOnly)) return false;
    }
    return true;
}

}  // namespace Engine
