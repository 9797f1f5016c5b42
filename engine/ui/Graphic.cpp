#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Graphic::Graphic() {
    _receivesUpdates = false;
}

Graphic::~Graphic() = default;

void Graphic::Awake() {
    // A graphic lives in a rect; an object made without one gets it now.
    if (!gameObject()->rectTransform()) gameObject()->AddComponent<RectTransform>();
}

float Graphic::groupAlpha() const {
    return CanvasGroup::Resolve(transform()).alpha;
}

RectTransform* Graphic::rectTransform() const {
    return gameObject()->rectTransform();
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // Walked by hand: asked every frame, and GetComponents would fill a fresh list each time.
    for (const Transform* t = transform(); t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (auto* c = dynamic_cast<Canvas*>(component.get()); c && c->enabled()) found = c;
    return found;
}

const DrawList& Graphic::mesh() {
    OnBeforeMesh();
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (_meshDirty || !(r == _meshRect)) {
        _mesh.Clear();
        if (rt) OnPopulateMesh(_mesh, r);
        _meshRect = r;
        _meshDirty = false;
    }
    return _mesh;
}

void Graphic::OnPopulateMesh(DrawList& out, const Rect& rect) {
    const Vector3 corners[4] = {{rect.xMin(), rect.yMin(), 0},
                                {rect.xMin(), rect.yMax(), 0},
                                {rect.xMax(), rect.yMax(), 0},
                                {rect.xMax(), rect.yMin(), 0}};
    out.AddQuad(nullptr, corners, Rect{}, Color::white());
}

bool Graphic::Raycast(Vector3 origin, Vector3 direction, bool rayOnly) const {
    const RectTransform* rt = rectTransform();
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
    float t = -o.z / d.z;
    if (rayOnly && t < 0) return false;
    Vector3 p = o + d * t;
    return rt->rect().Contains({p.x, p.y});
}

}  // namespace Engine
