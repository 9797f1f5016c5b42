/*
 * Sizes and places a root canvas, flattens the hierarchy under it into an ordered list of
 * graphics, and turns that list into triangles. UpdateCanvasRect() sets the transform that the
 * graphics' matrices build on, so layout has to come before drawing for a new screen size or
 * camera to show. CollectDraws() then walks the tree, carrying group state and clip rect
 * downwards, moves each mesh into drawing space and cuts it where a mask applies. Enabled canvases
 * sit both in a shared list and in RenderSystem, and _listed keeps the two in step.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Redraw.h"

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

// Depth first, parent before children, which gives the draw order. State and clip are passed by
// value, so a group or mask affects its own subtree and not its siblings. An inactive object ends
// the walk for everything below it.
void Walk(const Transform* t, CanvasGroup::State inherited, Clip clip, std::vector<Canvas::Item>& out) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || !go->IsAlive()) return;
    CanvasGroup::State state = CanvasGroup::Apply(inherited, *go);
    // The transform is never a graphic; skipping it halves the casts of a walk.
    for (const auto& c : go->components()) {
        if (c.get() == t) continue;
        // Masks get a pass of their own before graphics are collected, so a mask also clips
        // graphics on its own object, whatever the component order.
        if (auto* mask = dynamic_cast<RectMask2D*>(c.get()); mask && mask->isActiveAndEnabled())
            clip = Intersect(clip, mask->ClipRect());
    }
    for (const auto& c : go->components())
        if (c.get() != t)
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
                out.push_back({g, state, clip.on, clip.rect});
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), state, clip, out);
}

// Cuts a convex polygon to the half plane where axis `axis` (0 x, 1 y) of the position is at
// least (`keepAbove`) or at most `bound`, interpolating every vertex attribute on the cut.
void ClipPolygon(std::vector<Vertex>& poly, std::vector<Vertex>& scratch, int axis, float bound, bool keepAbove) {
    scratch.clear();
    auto inside = [&](const Vertex& v) {
        const float p = axis == 0 ? v.position.x : v.position.y;
        return keepAbove ? p >= bound : p <= bound;
    };
    auto cut = [&](const Vertex& a, const Vertex& b) {
        const float pa = axis == 0 ? a.position.x : a.position.y;
        const float pb = axis == 0 ? b.position.x : b.position.y;
        // Called only when one end is inside and the other is not, so pa and pb differ and the
        // division is sound. With pa = 0, pb = 10 and bound = 4, s is 0.4.
        const float s = (bound - pa) / (pb - pa);
        Vertex v;
        v.position = a.position + (b.position - a.position) * s;
        v.color = Color{a.color.r + (b.color.r - a.color.r) * s, a.color.g + (b.color.g - a.color.g) * s,
                        a.color.b + (b.color.b - a.color.b) * s, a.color.a + (b.color.a - a.color.a) * s};
        v.uv = a.uv + (b.uv - a.uv) * s;
        return v;
    };
    // Goes round the edges, keeping inside corners and adding a point where an edge crosses the
    // bound. A triangle with one corner outside becomes a quad, since two cut points replace that
    // corner.
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) scratch.push_back(a);
        if (ia != ib) scratch.push_back(cut(a, b));
    }
    // The result ends up in `poly`, and the old buffer is kept in `scratch` for the next cut.
    poly.swap(scratch);
}

// Appends the triangles of `cmd` cut to `clip`, each as a fan of what is left of it.
void AddClipped(DrawList& out, const DrawCommand& cmd, const std::vector<Vertex>& verts, const uint32_t* indices,
                const Rect& clip) {
    std::vector<Vertex> poly, scratch;
    std::vector<uint32_t> fan;
    for (uint32_t i = 0; i + 2 < cmd.indexCount; i += 3) {
        poly = {verts[indices[i]], verts[indices[i + 1]], verts[indices[i + 2]]};
        ClipPolygon(poly, scratch, 0, clip.x, true);
        if (poly.size() >= 3) ClipPolygon(poly, scratch, 0, clip.x + clip.width, false);
        if (poly.size() >= 3) ClipPolygon(poly, scratch, 1, clip.y, true);
        if (poly.size() >= 3) ClipPolygon(poly, scratch, 1, clip.y + clip.height, false);
        if (poly.size() < 3) continue;
        fan.clear();
        // Cutting a convex polygon by half planes leaves it convex, so a fan from point 0 covers
        // it: five points give 0 1 2, 0 2 3, 0 3 4.
        for (uint32_t k = 1; k + 1 < poly.size(); ++k) fan.insert(fan.end(), {0, k, k + 1});
        out.AddTriangles(cmd.texture, poly.data(), static_cast<uint32_t>(poly.size()), fan.data(),
                         static_cast<uint32_t>(fan.size()));
    }
}

}  // namespace

Canvas::Canvas() {
    _receivesUpdates = false;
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
        // Skips fully transparent graphics before their mesh is requested or transformed.
        if (color.a <= 0) continue;
        const DrawList& mesh = g->mesh();
        if (mesh.vertices.empty()) continue;
        const Matrix4x4& m = g->transform()->localToWorldMatrix();
        _scratch.resize(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            Vertex v = mesh.vertices[i];
            v.position = m.MultiplyPoint3x4(v.position);
            if (flatten) v.position.z = 0;
            v.color = v.color * color;
            _scratch[i] = v;
        }
        auto count = static_cast<uint32_t>(_scratch.size());
        // Clipping works on the transformed vertices, because the clip rect is in drawing space
        // too.
        if (item.clipped) {
            for (const DrawCommand& cmd : mesh.commands)
                AddClipped(out, cmd, _scratch, mesh.indices.data() + cmd.firstIndex, item.clip);
            continue;
        }
        // Indices refer to the whole mesh, so each command gets the full vertex array and differs
        // only in its index range.
        for (const DrawCommand& cmd : mesh.commands)
            out.AddTriangles(cmd.texture, _scratch.data(), count, mesh.indices.data() + cmd.firstIndex,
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
