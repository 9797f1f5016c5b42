/*
 * Keeps a graphic's geometry in two cached stages: mesh() builds it in local space, and
 * placedVertices() makes a transformed, coloured copy. The build counter links them: a rebuild
 * advances it, which marks the placed copy as stale. placedVertices() takes the mesh as it stands,
 * so mesh() has to run first to bring it up to date. Canvas and group alpha are not cached but
 * found by walking up the hierarchy.
 */
#include "engine/ui/Graphic.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Graphic::Graphic() {
    _receivesUpdates = false;
    AddKind(kGraphic);
}

Graphic::~Graphic() {
    // The registered callback captures this object, so it must not outlive it.
    if (_tintsBars) RenderSystem::RemoveBarTint(this);
}

void Graphic::tintsBars(bool value) {
    if (value == _tintsBars) return;
    _tintsBars = value;
    if (!value) {
        RenderSystem::RemoveBarTint(this);
        return;
    }
    // The colour is worked out when the callback runs, so later changes to the colour or the
    // groups need no new registration.
    RenderSystem::AddBarTint(this, [this] {
        Color c = color();
        c.a *= groupAlpha();
        return c;
    });
}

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
    // Overwritten at each enabled canvas on the way up, so the outermost one is returned.
    Canvas* found = nullptr;
    // Walked by hand: asked every frame, and GetComponents would fill a fresh list each time.
    for (const Transform* t = transform(); t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (component->Is(kCanvas))
                if (auto* c = static_cast<Canvas*>(component.get()); c->enabled()) found = c;
    return found;
}

const DrawList& Graphic::mesh() {
    // Comes before the dirty test, so a SetVerticesDirty made in it takes effect in this same
    // call.
    OnBeforeMesh();
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (_meshDirty || !(r == _meshRect)) {
        _mesh.Clear();
        if (rt) OnPopulateMesh(_mesh, r);
        _meshRect = r;
        _meshDirty = false;
        // Counted even when there is no rect and the mesh stays empty, so vertices placed from the
        // old mesh are dropped.
        ++_meshBuilds;
    }
    return _mesh;
}

const std::vector<Vertex>& Graphic::placedVertices(const Matrix4x4& matrix, Color color, bool flatten) {
    if (_placedBuild == _meshBuilds && _placedFlat == flatten && _placedColor == color &&
        std::memcmp(&_placedMatrix, &matrix, sizeof matrix) == 0 && _placed.size() == _mesh.vertices.size())
        return _placed;
    // Starts again from the local mesh, never from the last placed copy, so matrices and colours
    // do not pile up from call to call.
    _placed.resize(_mesh.vertices.size());
    for (size_t i = 0; i < _mesh.vertices.size(); ++i) {
        Vertex v = _mesh.vertices[i];
        v.position = matrix.MultiplyPoint3x4(v.position);
        if (flatten) v.position.z = 0;
        v.color = v.color * color;
        _placed[i] = v;
    }
    _placedBuild = _meshBuilds;
    _placedFlat = flatten;
    _placedColor = color;
    _placedMatrix = matrix;
    return _placed;
}

void Graphic::OnPopulateMesh(DrawList& out, const Rect& rect) {
    const Vector3 corners[4] = {{rect.xMin(), rect.yMin(), 0},
                                {rect.xMin(), rect.yMax(), 0},
                                {rect.xMax(), rect.yMax(), 0},
                                {rect.xMax(), rect.yMin(), 0}};
    out.AddQuad(nullptr, corners, Rect{}, Color::white());
}

bool Graphic::Raycast(Vector3 origin, Vector3 direction, bool rayOnly) const {
    return RectMask2D::Hits(rectTransform(), origin, direction, rayOnly);
}

}  // namespace Engine
