#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Redraw.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"

namespace Engine {

class Canvas;
class RectTransform;
class Texture;

// Something a canvas draws inside a RectTransform: the base of Image and Text.
//
// A graphic builds its geometry in its rect's local space, with one texture, and rebuilds it only
// when something it draws from changed (SetVerticesDirty) or its rect changed. The canvas moves
// it into place and multiplies in color, the button tint and the canvas groups' alpha when it
// collects the frame's draws, so colour and alpha fades cost no rebuild.
class Graphic : public Behaviour {
public:
    ~Graphic() override;

    Color color() const { return _color; }
    void color(Color value) {
        if (_color == value) return;
        _color = value;
        Redraw::Mark();
    }
    // Off: pointers pass through this graphic.
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool value) { _raycastTarget = value; }
    // The colour a button's transition multiplies in (white when none).
    Color tint() const { return _tint; }
    void tint(Color value) {
        if (_tint == value) return;
        _tint = value;
        Redraw::Mark();
    }
    // On: this full-screen graphic's colour (with its groups' alpha) falls on the letterbox bars
    // too, while it is active and enabled (a popup's dimmed backdrop).
    bool tintsBars() const { return _tintsBars; }
    void tintsBars(bool value);
    // The alpha of the canvas groups above, multiplied (1 with none).
    float groupAlpha() const;

    RectTransform* rectTransform() const;
    // The root canvas that draws this graphic; null outside any canvas.
    Canvas* canvas() const;

    // The geometry needs a rebuild before the next draw.
    void SetVerticesDirty() {
        _meshDirty = true;
        Redraw::Mark();
    }
    // The local geometry: vertices relative to the pivot, white unless the graphic tints them.
    const DrawList& mesh();
    // The vertices of mesh() placed by `matrix` (depth zeroed when `flatten`) and tinted by
    // `color`; kept from frame to frame while none of these changes, as most graphics stand still.
    const std::vector<Vertex>& placedVertices(const Matrix4x4& matrix, Color color, bool flatten);
    // Whether the line (or, with `rayOnly`, the half line) from `origin` along `direction`, in
    // world space, meets this graphic's rect.
    bool Raycast(Vector3 origin, Vector3 direction, bool rayOnly) const;

protected:
    Graphic();

    void Awake() override;

    // Fills `out` (empty on entry) for the given local rect. The default is a plain quad.
    virtual void OnPopulateMesh(DrawList& out, const Rect& rect);
    // A chance to notice inputs that are not properties of the graphic (a canvas scale, say)
    // and call SetVerticesDirty before the geometry is used.
    virtual void OnBeforeMesh() {}

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    bool _raycastTarget = true;
    bool _tintsBars = false;
    DrawList _mesh;
    Rect _meshRect;
    bool _meshDirty = true;
    // Rebuilds of the mesh, so placed vertices know when they are stale.
    uint64_t _meshBuilds = 0;
    std::vector<Vertex> _placed;
    Matrix4x4 _placedMatrix;
    Color _placedColor;
    uint64_t _placedBuild = 0;
    bool _placedFlat = false;
};

}  // namespace Engine
