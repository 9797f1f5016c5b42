#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Built on first call, so it is ready however early a canvas is enabled.
std::vector<Canvas*>& Listed() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The tolerance is absolute up to 1 and relative to `a` above that: at 1000, a difference of about
// 0.01 still counts as equal.
bool Near(Vector3 a, Vector3 b) {
    constexpr float eps = 1e-5f;
    auto close = [](float x, float y) { return std::fabs(x - y) <= eps * std::max(1.0f, std::fabs(x)); };
    return close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z);
}

bool Near(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same turn.
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // For unit quaternions the dot product is the cosine of half the angle between them, so turns
    // of roughly 0.05 degrees pass as equal.
    return std::fabs(dot) > 1 - 1e-7f;
}

// While `on` is false no mask applies and `rect` has no meaning.
struct Clip {
    bool on = false;
    Rect rect;
};

Clip Intersect(Clip outer, const Rect& r) {
    if (!outer.on) return {true, r};
    const float x0 = std::max(outer.rect.x, r.x), y0 = std::max(outer.rect.y, r.y);
    const float x1 = std::min(outer.rect.x + outer.rect.width, r.x + r.width);
    const float y1 = std::min(outer.rect.y + outer.rect.height, r.y + r.height);
    // Rects that don't meet give size zero, not a negative one: spans 0..10 and 20..30 give x0 =
    // 20, x1 = 10 and width 0.
    return {true, Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0))};
}

void Walk(const Transform* t, CanvasGroup::State inherited, Clip clip, std::vector<Canvas::Item>& out) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || !go->IsAlive()) return;
    // Kinds are read off the components: a cast per component per node was a sixth of a frame.
    bool graphics = false, groups = false;
    for (const auto& c : go->components()) {
        if (c->Is(Component::kRectMask)) {
            auto* mask = static_cast<RectMask2D*>(c.get());
            if (mask->isActiveAndEnabled()) clip = Intersect(clip, mask->ClipRect());
        }
        graphics = graphics || c->Is(Component::kGraphic);
        groups = groups || c->Is(Component::kCanvasGroup);
    }
    const CanvasGroup::State state = groups ? CanvasGroup::Apply(inherited, *go) : inherited;
    if (graphics)
        for (const auto& c : go->components())
            if (c->Is(Component::kGraphic))
                if (auto* g = static_cast<Graphic*>(c.get()); g->isActiveAndEnabled())
                    out.push_back({g, state, clip.on, clip.rect});
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), state, clip, out);
}

// Cuts a convex polygon to the half plane where axis `axis` (0 x, 1 y) of the position is at
// least (`keepAbove`) or at most `bound`, interpolating every vertex attribute on the cut.
void ClipPolygon(std::vector<Vertex>& poly, std::vector<Vertex>& scratch, int axis, float bound,
                 bool keepAbove) {
    scratch.clear();
    auto inside = [&](const Vertex& v) {
        const float p = axis == 0 ? v.position.x : v.position.y;
        return keepAbove ? p >= bound : p <= bound;
    };
    auto cut = [&](const Vertex& a, const Vertex& b) {
        const float pa = axis == 0 ? a.position.x : a.position.y;
        const float pb = axis == 0 ? b.position.x : b.position.y;
        const float s = (bound - pa) / (pb - pa);
        Vertex v;
        v.position = a.position + (b.position - a.position) * s;
        v.color = Color{a.color.r + (b.color.r - a.color.r) * s, a.color.g + (b.color.g - a.color.g) * s,
                        a.color.b + (b.color.b - a.color.b) * s, a.color.a + (b.color.a - a.color.a) * s};
        v.uv = a.uv + (b.uv - a.uv) * s;
        return v;
    };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) scratch.push_back(a);
        if (ia != ib) scratch.push_back(cut(a, b));
    }
    poly.swap(scratch);
}

// Where a clipped piece's edges fall. On an overlay canvas positions are output pixels (y up from
// the bottom of a screen `height` tall), and the software renderer draws an upright quad over the
// whole pixels its rounded edges enclose: the edges are rounded here the same way, so a piece cut
// at a pixel boundary covers exactly the pixels of the uncut piece inside the clip and samples
// them the same texels. Elsewhere (a camera's canvas) the edges stay where they are.
struct Edges {
    bool pixels = false;
    float height = 0;
    // As the device: onto its 1/64 pixel grid, then halves up in output rows (which run down).
    static float Grid(float p) { return std::nearbyint(p * 64.0f) / 64.0f; }
    float X(float x) const { return pixels ? std::floor(Grid(x) + 0.5f) : x; }
    float Y(float y) const { return pixels ? height - std::floor(Grid(height - y) + 0.5f) : y; }
};

// The six indices at `six` as an upright rectangle: two triangles over four distinct corners that
// leave out opposite corners, sides along x and y, u following x alone and v following y alone,
// one colour and one depth. Corners come back as [left or right][bottom or top].
bool AsUprightQuad(const std::vector<Vertex>& verts, const uint32_t* six, const Vertex* at[2][2]) {
    uint32_t corners[4];
    int count = 0;
    for (int k = 0; k < 6; ++k) {
        if (std::find(corners, corners + count, six[k]) != corners + count) continue;
        if (count == 4) return false;
        corners[count++] = six[k];
    }
    if (count != 4) return false;
    float x0 = verts[corners[0]].position.x, x1 = x0, y0 = verts[corners[0]].position.y, y1 = y0;
    for (uint32_t c : corners) {
        x0 = std::min(x0, verts[c].position.x);
        x1 = std::max(x1, verts[c].position.x);
        y0 = std::min(y0, verts[c].position.y);
        y1 = std::max(y1, verts[c].position.y);
    }
    if (!(x0 < x1 && y0 < y1)) return false;
    at[0][0] = at[0][1] = at[1][0] = at[1][1] = nullptr;
    const Vertex& first = verts[corners[0]];
    for (uint32_t c : corners) {
        const Vertex& v = verts[c];
        const bool right = v.position.x == x1, top = v.position.y == y1;
        if ((!right && v.position.x != x0) || (!top && v.position.y != y0) || at[right][top]) return false;
        if (!(v.color == first.color) || v.position.z != first.position.z) return false;
        at[right][top] = &v;
    }
    if (at[0][0]->uv.x != at[0][1]->uv.x || at[1][0]->uv.x != at[1][1]->uv.x ||
        at[0][0]->uv.y != at[1][0]->uv.y || at[0][1]->uv.y != at[1][1]->uv.y)
        return false;
    auto leftOut = [&](const uint32_t* tri) -> const Vertex* {
        for (uint32_t c : corners)
            if (c != tri[0] && c != tri[1] && c != tri[2]) return &verts[c];
        return nullptr;
    };
    const Vertex* a = leftOut(six);
    const Vertex* b = leftOut(six + 3);
    return a && b && a->position.x != b->position.x && a->position.y != b->position.y;
}

}  // namespace

// Appends the triangles of `cmd` cut to `clip`, as one run. Pieces wholly inside keep their
// vertices and upright rectangles crossing an edge stay rectangles, so the device still sees the
// quads it copies straight into the pixels; any other piece crossing an edge is cut as a polygon.
void Canvas::AddClipped(DrawList& out, const DrawCommand& cmd, const std::vector<Vertex>& verts,
                        const uint32_t* indices, const Rect& clip) {
    const Edges edges{!usesCamera(), pixelSize().y};
    const float left = clip.x, right = clip.x + clip.width, bottom = clip.y, top = clip.y + clip.height;
    // The clip's pixels (as the edges of a piece would round): a rectangle is cut to these.
    const float cl = edges.X(left), cr = edges.X(right), cb = edges.Y(bottom), ct = edges.Y(top);
    _clipVertices.clear();
    _clipIndices.clear();
    auto keep = [&](const uint32_t* idx, uint32_t n) {
        const auto base = static_cast<uint32_t>(_clipVertices.size());
        uint32_t seen[6];
        uint32_t count = 0;
        for (uint32_t k = 0; k < n; ++k) {
            uint32_t slot = static_cast<uint32_t>(std::find(seen, seen + count, idx[k]) - seen);
            if (slot == count) {
                seen[count++] = idx[k];
                _clipVertices.push_back(verts[idx[k]]);
            }
            _clipIndices.push_back(base + slot);
        }
    };
    auto inside = [&](const Vertex& v) {
        return v.position.x >= left && v.position.x <= right && v.position.y >= bottom && v.position.y <= top;
    };
    for (uint32_t i = 0; i + 2 < cmd.indexCount;) {
        const Vertex* at[2][2];
        if (i + 5 < cmd.indexCount && AsUprightQuad(verts, indices + i, at)) {
            const Vertex& lb = *at[0][0];
            const Vertex& rt = *at[1][1];
            if (inside(lb) && inside(rt)) {
                keep(indices + i, 6);
            } else {
                // The uncut quad's pixels, then the part of them inside the clip, with the texture
                // coordinates the uncut quad has there.
                const float x0 = edges.X(lb.position.x), x1 = edges.X(rt.position.x);
                const float y0 = edges.Y(lb.position.y), y1 = edges.Y(rt.position.y);
                const float nx0 = std::max(x0, cl), nx1 = std::min(x1, cr);
                const float ny0 = std::max(y0, cb), ny1 = std::min(y1, ct);
                if (nx0 < nx1 && ny0 < ny1 && x0 < x1 && y0 < y1) {
                    auto u = [&](float x) { return lb.uv.x + (rt.uv.x - lb.uv.x) * ((x - x0) / (x1 - x0)); };
                    auto v = [&](float y) { return lb.uv.y + (rt.uv.y - lb.uv.y) * ((y - y0) / (y1 - y0)); };
                    const float z = lb.position.z;
                    const auto base = static_cast<uint32_t>(_clipVertices.size());
                    _clipVertices.push_back({{nx0, ny0, z}, lb.color, {u(nx0), v(ny0)}});
                    _clipVertices.push_back({{nx0, ny1, z}, lb.color, {u(nx0), v(ny1)}});
                    _clipVertices.push_back({{nx1, ny1, z}, lb.color, {u(nx1), v(ny1)}});
                    _clipVertices.push_back({{nx1, ny0, z}, lb.color, {u(nx1), v(ny0)}});
                    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) _clipIndices.push_back(base + k);
                }
            }
            i += 6;
            continue;
        }
        const Vertex& a = verts[indices[i]];
        const Vertex& b = verts[indices[i + 1]];
        const Vertex& c = verts[indices[i + 2]];
        if (inside(a) && inside(b) && inside(c)) {
            keep(indices + i, 3);
            i += 3;
            continue;
        }
        _clipPolygon = {a, b, c};
        ClipPolygon(_clipPolygon, _clipCut, 0, cl, true);
        if (_clipPolygon.size() >= 3) ClipPolygon(_clipPolygon, _clipCut, 0, cr, false);
        if (_clipPolygon.size() >= 3) ClipPolygon(_clipPolygon, _clipCut, 1, cb, true);
        if (_clipPolygon.size() >= 3) ClipPolygon(_clipPolygon, _clipCut, 1, ct, false);
        if (_clipPolygon.size() >= 3) {
            const auto base = static_cast<uint32_t>(_clipVertices.size());
            _clipVertices.insert(_clipVertices.end(), _clipPolygon.begin(), _clipPolygon.end());
            for (uint32_t k = 1; k + 1 < _clipPolygon.size(); ++k)
                _clipIndices.insert(_clipIndices.end(), {base, base + k, base + k + 1});
        }
        i += 3;
    }
    if (_clipIndices.empty()) return;
    out.AddTriangles(cmd.texture, _clipVertices.data(), static_cast<uint32_t>(_clipVertices.size()),
                     _clipIndices.data(), static_cast<uint32_t>(_clipIndices.size()));
}

Canvas::Canvas() {
    _receivesUpdates = false;
    AddKind(kCanvas);
}

Canvas::~Canvas() {
    // Covers a canvas destroyed while still listed, which would otherwise leave a dangling pointer
    // in both registries.
    if (!_listed) return;
    auto& list = Listed();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    RenderSystem::Unregister(this);
}

Camera* Canvas::worldCamera() const {
    return _worldCamera.get();
}

void Canvas::worldCamera(Camera* value) {
    _worldCamera = value;
    Redraw::Mark();
}

void Canvas::planeDistance(float value) {
    // Written as !(value > 0) so that NaN is refused too; `value <= 0` would let it through.
    if (!(value > 0) || !std::isfinite(value)) {
        Log::Warning("Canvas '" + name() + "': plane distance " + std::to_string(value) +
                     " ignored, it must be a positive distance");
        return;
    }
    _planeDistance = value;
    Redraw::Mark();
}

void Canvas::scaleFactor(float value) {
    if (!(value > 0) || !std::isfinite(value)) {
        Log::Warning("Canvas '" + name() + "': scale factor " + std::to_string(value) +
                     " ignored, it must be positive");
        return;
    }
    _scaleFactor = value;
    Redraw::Mark();
}

RectTransform* Canvas::rectTransform() const {
    return gameObject()->rectTransform();
}

// Looks at the enabled flag of canvases on ancestors, so disabling an outer canvas makes an inner
// one a root in its own right.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        for (const Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

// Callers dereference _worldCamera once this returns true, so the null check here guards them as
// well.
bool Canvas::usesCamera() const {
    if (_renderMode != RenderMode::ScreenSpaceCamera) return false;
    const Camera* cam = _worldCamera.get();
    return cam && cam->isActiveAndEnabled();
}

Vector2 Canvas::pixelSize() const {
    if (usesCamera()) return _worldCamera->pixelRect().size();
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::UpdateCanvasRect() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    Vector2 pixels = pixelSize();
    // No screen yet: keep the last layout rather than collapse it.
    if (!(pixels.x > 0 && pixels.y > 0)) return;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        _scaleFactor = scaler->ScaleFactorFor(pixels);

    // The scaler has to set the factor first: 1920x1080 pixels at factor 2 make a canvas of
    // 960x540 units.
    Vector2 size = pixels / _scaleFactor;
    // Under another rect the anchors would add its size; a root canvas is its own size.
    if (dynamic_cast<RectTransform*>(rt->parent())) rt->anchorMax(rt->anchorMin());
    rt->sizeDelta(size);

    Vector2 pivot = rt->pivot();
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    if (!usesCamera()) {
        // The position is that of the pivot: at 1920x1080 a pivot of (0.5, 0.5) lands on (960,
        // 540), which puts the corners on the screen's corners.
        position = {pixels.x * pivot.x, pixels.y * pivot.y, 0};
        scale = {_scaleFactor, _scaleFactor, _scaleFactor};
    } else {
        const Camera* cam = _worldCamera.get();
        const Transform* ct = cam->transform();
        float d = _planeDistance;
        // An orthographic view is equally tall at each distance. A perspective one grows with it:
        // 60 degrees at distance 10 gives about 11.55 units.
        float viewHeight = cam->orthographic() ? 2 * cam->orthographicSize()
                                               : 2 * d * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        float viewWidth = viewHeight * cam->aspect();
        rotation = ct->rotation();
        Vector3 centre = ct->position() + rotation * Vector3{0, 0, d};
        // Moves from the view's centre to the pivot: 0.5 adds nothing, 0 goes half the view left
        // or down.
        position =
            centre + rotation * Vector3{viewWidth * (pivot.x - 0.5f), viewHeight * (pivot.y - 0.5f), 0};
        scale = {viewWidth / size.x, viewHeight / size.y, viewHeight / size.y};
    }
    // Only real changes, so an unchanged canvas leaves its subtree's matrices cached.
    if (!Near(rt->rotation(), rotation)) rt->rotation(rotation);
    if (!Near(rt->lossyScale(), scale)) rt->lossyScale(scale);
    if (!Near(rt->position(), position)) rt->position(position);
}

void Canvas::CollectGraphics(std::vector<Item>& out) const {
    out.clear();
    const Transform* parent = transform()->parent();
    // Walk applies the groups on the canvas's own object, so the inherited state is taken from the
    // parent.
    Walk(transform(), parent ? CanvasGroup::Resolve(parent) : CanvasGroup::State{}, Clip{}, out);
}

void Canvas::ScreenPointToLine(Vector2 screen, Vector3& origin, Vector3& direction, bool& rayOnly) const {
    if (usesCamera()) {
        Ray ray = _worldCamera->ScreenPointToRay({screen.x, screen.y, 0});
        origin = ray.origin;
        direction = ray.direction;
        rayOnly = true;
        return;
    }
    // Drawing flattens overlay graphics to z 0 while their transforms may lie at another depth, so
    // the line counts in both directions.
    origin = {screen.x, screen.y, 0};
    direction = {0, 0, 1};
    rayOnly = false;
}

// This is the live list, so enabling or disabling a canvas while looping over it invalidates the
// loop's iterators.
const std::vector<Canvas*>& Canvas::allCanvases() {
    return Listed();
}

RenderSource::Space Canvas::renderSpace() const {
    return usesCamera() ? Space::World : Space::Overlay;
}

Vector3 Canvas::renderSortPosition() const {
    return transform()->position();
}

const Transform* Canvas::renderTransform() const {
    return transform();
}

const Camera* Canvas::renderCamera() const {
    return usesCamera() ? _worldCamera.get() : nullptr;
}

// Nested canvases register as well, but the root's walk already includes their graphics; letting
// them draw would put those on screen twice.
bool Canvas::renderVisible() const {
    return isActiveAndEnabled() && isRootCanvas();
}

void Canvas::CollectDraws(const Camera* /*camera*/, DrawList& out) {
    if (!isRootCanvas()) return;
    CollectGraphics(_items);
    // Overlay geometry is screen pixels; depth there means nothing but could clip.
    bool flatten = !usesCamera();
    for (const Item& item : _items) {
        Graphic* g = item.graphic;
        Color color = g->color() * g->tint();
        color.a *= item.group.alpha;
        if (color.a <= 0) continue;
        const DrawList& mesh = g->mesh();
        if (mesh.vertices.empty()) continue;
        const std::vector<Vertex>& placed =
            g->placedVertices(g->transform()->localToWorldMatrix(), color, flatten);
        auto count = static_cast<uint32_t>(placed.size());
        if (item.clipped) {
            for (const DrawCommand& cmd : mesh.commands)
                AddClipped(out, cmd, placed, mesh.indices.data() + cmd.firstIndex, item.clip);
            continue;
        }
        for (const DrawCommand& cmd : mesh.commands)
            out.AddTriangles(cmd.texture, placed.data(), count, mesh.indices.data() + cmd.firstIndex,
                             cmd.indexCount);
    }
}

void Canvas::Awake() {
    // Later calls such as UpdateCanvasRect() rely on a RectTransform being on the object.
    if (!gameObject()->rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (_listed) return;
    Listed().push_back(this);
    RenderSystem::Register(this);
    _listed = true;
}

void Canvas::OnDisable() {
    if (!_listed) return;
    auto& list = Listed();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    RenderSystem::Unregister(this);
    _listed = false;
}

}  // namespace Engine
