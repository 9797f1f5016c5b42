#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A sprite (or, without one, a plain rectangle of its colour) drawn in its rect.
//
// Simple stretches the sprite over the rect. Sliced keeps the sprite's borders at their size and
// stretches the middle (borders shrink together when the rect is too small for them). Filled
// shows a part of the sprite by fillAmount (0..1):
//   Horizontal  fillOrigin 0 left, 1 right          Vertical   0 bottom, 1 top
//   Radial90    around corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
//   Radial180   around the middle of edge 0 bottom, 1 left, 2 top, 3 right
//   Radial360   around the centre, starting toward edge 0 bottom, 1 right, 2 top, 3 left
// Radial fills sweep clockwise as seen on screen when fillClockwise, and measure angles in the
// rect's own proportions, so half a Radial90 fill is the diagonal.
//
// Sizes in canvas units are sprite pixels over pixelsPerUnit(): the sprite's pixels per unit
// over the canvas's reference of 100, times pixelsPerUnitMultiplier.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Image() = default;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void sprite(std::shared_ptr<Sprite> value);
    Type type() const { return _type; }
    void type(Type value);
    FillMethod fillMethod() const { return _fillMethod; }
    void fillMethod(FillMethod value);
    int fillOrigin() const { return _fillOrigin; }
    void fillOrigin(int value);
    bool fillClockwise() const { return _fillClockwise; }
    void fillClockwise(bool value);
    float fillAmount() const { return _fillAmount; }
    void fillAmount(float value);
    // Sliced: whether the middle is drawn.
    bool fillCenter() const { return _fillCenter; }
    void fillCenter(bool value);
    // Simple and Filled: the sprite keeps its proportions, fitted in the rect by its pivot.
    bool preserveAspect() const { return _preserveAspect; }
    void preserveAspect(bool value);
    float pixelsPerUnitMultiplier() const { return _ppuMultiplier; }
    void pixelsPerUnitMultiplier(float value);
    float pixelsPerUnit() const;

    // Sizes the rect to the sprite's own size (anchors together, so the size is the sizeDelta).
    void SetNativeSize();

protected:
    void OnPopulateMesh(DrawList& out, const Rect& rect) override;

private:
    Rect DrawingRect(const Rect& rect) const;
    void AddSimple(DrawList& out, const Rect& rect) const;
    // The nine-slice grid of a bordered sprite over `rect`: positions and texture coordinates of
    // the four cuts each way. False when the sprite has no borders (or no texture).
    struct SliceGrid {
        float xs[4], ys[4], us[4], vs[4];
    };
    bool Slices(const Rect& rect, SliceGrid& grid) const;
    // The cells of `grid`, cut to `keep` (each cut cell samples the texture where it stands).
    void AddSlices(DrawList& out, const SliceGrid& grid, const Rect& keep) const;
    void AddSliced(DrawList& out, const Rect& rect) const;
    void AddFilled(DrawList& out, const Rect& rect) const;
    void AddRadial(DrawList& out, const Rect& rect, const Rect& uv) const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _ppuMultiplier = 1;
};

}  // namespace Engine
