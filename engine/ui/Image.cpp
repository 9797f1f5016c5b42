/*
 * Builds the geometry of a sprite in a rect: one quad, a nine-slice grid, or a part of either cut
 * by the fill amount. Setters store a value and mark the mesh dirty only if it changed; the base
 * class later calls OnPopulateMesh, which picks the builder by type. Bars with borders reuse the
 * slice grid, and radial fills clip a unit square into convex wedges that are then mapped onto
 * both the rect and the texture area.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// A sprite with this many pixels per unit draws one pixel per canvas unit at native size.
constexpr float kReferencePixelsPerUnit = 100;

void AddRectQuad(DrawList& out, const Texture* texture, const Rect& r, const Rect& uv) {
    const Vector3 corners[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    out.AddQuad(texture, corners, uv, Color::white());
}

using Polygon = std::vector<Vector2>;

// Keeps the part of a convex polygon on the left of the line through `c` along `dir`.
void KeepLeftOf(Polygon& poly, Vector2 c, Vector2 dir) {
    constexpr float kOnLine = 1e-6f;
    auto side = [&](Vector2 p) {
        // The cross product of the line's direction and the offset to the point: positive on the
        // left, negative on the right.
        float s = dir.x * (p.y - c.y) - dir.y * (p.x - c.x);
        // Points almost on the line count as on it, so a corner the line passes through is kept
        // once and gains no near-duplicate from a crossing beside it.
        return std::fabs(s) < kOnLine ? 0.0f : s;
    };
    Polygon out;
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % n];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // Adds the crossing when the edge's ends lie strictly on opposite sides. With sa = 1 and
        // sb = -3 it lies at 1 / 4 of the way from a to b.
        if ((sa > 0 && sb < 0) || (sa < 0 && sb > 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    poly = std::move(out);
}

Vector2 Direction(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f;
    return {std::cos(r), std::sin(r)};
}

// The unit square cut to the wedge around `c` from angle `from` counter-clockwise to `to`
// (at most half a turn, so the wedge is the meeting of two half planes and stays convex).
Polygon Wedge(Vector2 c, float from, float to) {
    Polygon poly{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    KeepLeftOf(poly, c, Direction(from));
    // Reversing the direction keeps the right side of the `to` line. From 0 to 90 degrees around
    // the middle, the first cut keeps the upper half and this one the right half, leaving the
    // upper right quarter.
    KeepLeftOf(poly, c, Direction(to) * -1.0f);
    return poly;
}

}  // namespace

void Image::sprite(std::shared_ptr<Sprite> value) {
    if (value == _sprite) return;
    _sprite = std::move(value);
    SetVerticesDirty();
}

void Image::type(Type value) {
    if (value == _type) return;
    _type = value;
    SetVerticesDirty();
}

void Image::fillMethod(FillMethod value) {
    if (value == _fillMethod) return;
    _fillMethod = value;
    SetVerticesDirty();
}

void Image::fillOrigin(int value) {
    // The range has to hold because AddRadial uses the origin as an index into tables of four.
    if (value < 0 || value > 3) {
        Log::Warning("Image '" + name() + "': fill origin " + std::to_string(value) +
                     " ignored, it must be 0 to 3");
        return;
    }
    if (value == _fillOrigin) return;
    _fillOrigin = value;
    SetVerticesDirty();
}

void Image::fillClockwise(bool value) {
    if (value == _fillClockwise) return;
    _fillClockwise = value;
    SetVerticesDirty();
}

void Image::fillAmount(float value) {
    if (std::isnan(value)) {
        Log::Warning("Image '" + name() + "': fill amount NaN ignored");
        return;
    }
    value = value < 0 ? 0 : (value > 1 ? 1 : value);
    if (value == _fillAmount) return;
    _fillAmount = value;
    SetVerticesDirty();
}

void Image::fillCenter(bool value) {
    if (value == _fillCenter) return;
    _fillCenter = value;
    SetVerticesDirty();
}

void Image::preserveAspect(bool value) {
    if (value == _preserveAspect) return;
    _preserveAspect = value;
    SetVerticesDirty();
}

void Image::pixelsPerUnitMultiplier(float value) {
    // The negated test also refuses NaN. The multiplier becomes part of a divisor for native sizes
    // and borders, hence no zero.
    if (!(value > 0)) {
        Log::Warning("Image '" + name() + "': pixels per unit multiplier must be positive, " +
                     std::to_string(value) + " ignored");
        return;
    }
    if (value == _ppuMultiplier) return;
    _ppuMultiplier = value;
    SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
    // Gives sprite pixels per canvas unit: a sprite at 200 with a multiplier of 1 yields 2, so 64
    // pixels span 32 units. A larger multiplier makes the borders of a sliced image thinner.
    float spritePpu = _sprite ? _sprite->pixelsPerUnit() : kReferencePixelsPerUnit;
    return spritePpu / kReferencePixelsPerUnit * _ppuMultiplier;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!_sprite || !rt) return;
    Rect r = _sprite->rect();
    float ppu = pixelsPerUnit();
    // The anchors are brought together first, because sizeDelta stands for the whole size only
    // when there is no stretch between them.
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta({r.width / ppu, r.height / ppu});
}

void Image::OnPopulateMesh(DrawList& out, const Rect& rect) {
    switch (_type) {
        case Type::Simple:
            AddSimple(out, DrawingRect(rect));
            break;
        case Type::Sliced:
            // Slices get the full rect: preserveAspect has no effect on this type, even when a
            // sprite without borders falls back to a single quad.
            AddSliced(out, rect);
            break;
        case Type::Filled:
            AddFilled(out, DrawingRect(rect));
            break;
    }
}

Rect Image::DrawingRect(const Rect& rect) const {
    if (!_preserveAspect || !_sprite || rect.width <= 0 || rect.height <= 0) return rect;
    Rect s = _sprite->rect();
    if (s.width <= 0 || s.height <= 0) return rect;
    Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    float spriteRatio = s.width / s.height;
    // The sprite is wider in proportion than the rect, so it takes the full width and the pivot
    // shares out the spare height. A 200 by 100 sprite in a 100 by 100 rect becomes 50 high, and a
    // pivot of 0.5 puts it 25 above the bottom.
    if (spriteRatio > rect.width / rect.height) {
        float h = rect.width / spriteRatio;
        return {rect.x, rect.y + (rect.height - h) * pivot.y, rect.width, h};
    }
    float w = rect.height * spriteRatio;
    return {rect.x + (rect.width - w) * pivot.x, rect.y, w, rect.height};
}

void Image::AddSimple(DrawList& out, const Rect& rect) const {
    AddRectQuad(out, _sprite ? _sprite->texture().get() : nullptr, rect,
                _sprite ? _sprite->uvRect() : Rect{});
}

bool Image::Slices(const Rect& rect, SliceGrid& g) const {
    Vector4 b = _sprite ? _sprite->border() : Vector4{};
    const Texture* texture = _sprite ? _sprite->texture().get() : nullptr;
    // Without a texture or a positive border there is nothing to slice; the grid is left unfilled
    // and callers must not read it.
    if (!texture || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) return false;
    float ppu = pixelsPerUnit();
    float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
    // Too small for its borders: they shrink together rather than overlap.
    if (left + right > rect.width && left + right > 0) {
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    Rect uv = _sprite->uvRect();
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Positions use the scaled and perhaps shrunken borders, while texture coordinates use the
    // border's full pixels, so a shrunken corner still shows its whole picture.
    g = {{rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()},
         {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()},
         {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()},
         {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()}};
    return true;
}

void Image::AddSlices(DrawList& out, const SliceGrid& g, const Rect& keep) const {
    // Relies on Slices having returned true for this grid, which guarantees the sprite.
    const Texture* texture = _sprite->texture().get();
    // Where a cut at `at` falls in the texture, between the cell's own two.
    auto along = [](const float* pos, const float* tex, int i, float at) {
        float span = pos[i + 1] - pos[i];
        // For a cell from 10 to 30 with texture 0.2 to 0.6, a cut at 20 gives 0.4. An empty cell
        // takes its start value, which avoids a division by zero.
        return span > 0 ? tex[i] + (tex[i + 1] - tex[i]) * (at - pos[i]) / span : tex[i];
    };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !_fillCenter) continue;
            float x0 = std::max(g.xs[i], keep.xMin()), x1 = std::min(g.xs[i + 1], keep.xMax());
            float y0 = std::max(g.ys[j], keep.yMin()), y1 = std::min(g.ys[j + 1], keep.yMax());
            // Drops cells without area and those wholly beyond the part to keep.
            if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
            AddRectQuad(out, texture, Rect::MinMaxRect(x0, y0, x1, y1),
                        Rect::MinMaxRect(along(g.xs, g.us, i, x0), along(g.ys, g.vs, j, y0),
                                         along(g.xs, g.us, i, x1), along(g.ys, g.vs, j, y1)));
        }
    }
}

void Image::AddSliced(DrawList& out, const Rect& rect) const {
    SliceGrid grid;
    if (!Slices(rect, grid)) {
        AddSimple(out, rect);
        return;
    }
    AddSlices(out, grid, rect);
}

void Image::AddFilled(DrawList& out, const Rect& rect) const {
    if (_fillAmount <= 0) return;
    const Texture* texture = _sprite ? _sprite->texture().get() : nullptr;
    Rect uv = _sprite ? _sprite->uvRect() : Rect{};
    float k = _fillAmount;
    // Bars look only for origin 1, the right or top end; other values fill from the left or
    // bottom.
    bool far = _fillOrigin == 1;
    // A bordered sprite fills as its nine-slice, cut at the fill's edge: a bar keeps its rounded
    // end instead of stretching the whole sprite's.
    SliceGrid grid;
    if ((_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) && Slices(rect, grid)) {
        // The grid is laid out for the full rect and then cut, so the borders keep their size as
        // the amount changes. A width of 100 filled to 0.25 from the far end keeps 75 to 100.
        Rect keep = rect;
        if (_fillMethod == FillMethod::Horizontal) {
            keep.width = rect.width * k;
            if (far) keep.x = rect.xMax() - keep.width;
        } else {
            keep.height = rect.height * k;
            if (far) keep.y = rect.yMax() - keep.height;
        }
        AddSlices(out, grid, keep);
        return;
    }
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            // Rect and texture are cut by the same fraction, so the fill uncovers the picture
            // instead of squeezing it.
            float w = rect.width * k, uw = uv.width * k;
            AddRectQuad(out, texture, {far ? rect.xMax() - w : rect.x, rect.y, w, rect.height},
                        {far ? uv.xMax() - uw : uv.x, uv.y, uw, uv.height});
            return;
        }
        case FillMethod::Vertical: {
            float h = rect.height * k, uh = uv.height * k;
            AddRectQuad(out, texture, {rect.x, far ? rect.yMax() - h : rect.y, rect.width, h},
                        {uv.x, far ? uv.yMax() - uh : uv.y, uv.width, uh});
            return;
        }
        default:
            AddRadial(out, rect, uv);
            return;
    }
}

void Image::AddRadial(DrawList& out, const Rect& rect, const Rect& uv) const {
    // Each origin as a centre in the unit square and the span of angles (counter-clockwise,
    // degrees) the full fill covers.
    struct Sweep {
        Vector2 centre;
        float from, span;
    };
    static constexpr Sweep kRadial90[4] = {
        {{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
    static constexpr Sweep kRadial180[4] = {
        {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
    static constexpr Sweep kRadial360[4] = {
        {{0.5f, 0.5f}, 270, 360}, {{0.5f, 0.5f}, 0, 360}, {{0.5f, 0.5f}, 90, 360}, {{0.5f, 0.5f}, 180, 360}};

    // The tables are indexed by fill origin. Entry 0 is the bottom left corner for a quarter, the
    // middle of the bottom edge for a half, and straight down from the centre for a full turn.
    Sweep s = _fillMethod == FillMethod::Radial90    ? kRadial90[_fillOrigin]
              : _fillMethod == FillMethod::Radial180 ? kRadial180[_fillOrigin]
                                                     : kRadial360[_fillOrigin];
    float angle = s.span * _fillAmount;
    float from, to;
    if (_fillMethod == FillMethod::Radial360) {
        // Starts at the origin's edge and turns either way.
        from = _fillClockwise ? s.from - angle : s.from;
        to = _fillClockwise ? s.from : s.from + angle;
    } else {
        // Starts at the side of the span it turns away from.
        from = _fillClockwise ? s.from + s.span - angle : s.from;
        to = _fillClockwise ? s.from + s.span : s.from + angle;
    }

    const Texture* texture = _sprite ? _sprite->texture().get() : nullptr;
    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    // Wedge takes at most half a turn, so 270 degrees become one wedge of 180 and one of 90. The
    // small margin keeps rounding from adding a sliver at the end.
    for (float a = from; a < to - 1e-4f; a += 180) {
        Polygon poly = Wedge(s.centre, a, std::min(a + 180, to));
        if (poly.size() < 3) continue;
        verts.clear();
        idx.clear();
        for (Vector2 t : poly) {
            // The same unit point places the vertex and its texture coordinate, so the picture
            // stays put while the fill grows. Angles stretch with the rect: from the centre, 45
            // degrees points at the corner even of a wide image.
            Vector3 p{rect.x + rect.width * t.x, rect.y + rect.height * t.y, 0};
            verts.push_back({p, Color::white(), {uv.x + uv.width * t.x, uv.y + uv.height * t.y}});
        }
        // A fan from the first vertex covers the polygon because it is convex: five corners give
        // (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (uint32_t i = 1; i + 1 < poly.size(); ++i) idx.insert(idx.end(), {0, i, i + 1});
        out.AddTriangles(texture, verts.data(), static_cast<uint32_t>(verts.size()), idx.data(),
                         static_cast<uint32_t>(idx.size()));
    }
}

}  // namespace Engine
