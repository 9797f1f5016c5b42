#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Texture;

// Where a sprite of vector art came from: the asset path it was loaded by, its pivot as a
// fraction of its size and the world size it was made for, so the art can be rasterised again at
// another size without the rounding of one size creeping into the next.
struct SpriteArt {
    std::string path;
    Vector2 pivot;
    Vector2 worldSize;
};

// A region of a texture with a pivot and a pixels-per-unit, so it has a size in world units.
// `pivot` is in pixels from the region's bottom-left corner; `border` (left, bottom, right, top)
// in pixels is what a sliced image keeps unscaled.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivotPixels, float pixelsPerUnit,
           Vector4 border = {}, std::string name = {});

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 normalizedPivot, float pixelsPerUnit = 100,
                                          Vector4 border = {});

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    Rect rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    Vector4 border() const { return _border; }
    const std::string& name() const { return _name; }
    // Set on sprites the asset loader made from vector art; empty otherwise.
    const std::optional<SpriteArt>& art() const { return _art; }
    void art(SpriteArt value) { _art = std::move(value); }
    // What keeps the region's pixels in place where a texture is shared (an atlas page reuses
    // the room of images no sprite keeps); sprites made from this one keep it too.
    const std::shared_ptr<const void>& keeper() const { return _keeper; }
    void keeper(std::shared_ptr<const void> value) { _keeper = std::move(value); }
    // The same region drawn sliced: `border` (left, bottom, right, top) pixels kept unscaled.
    std::shared_ptr<Sprite> Sliced(Vector4 border, std::string name) const;

    // Size in world units.
    Vector2 worldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    // The region in 0..1 texture coordinates, v measured from the bottom.
    Rect uvRect() const;

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    Vector4 _border;
    std::string _name;
    std::optional<SpriteArt> _art;
    std::shared_ptr<const void> _keeper;
};

}  // namespace Engine
