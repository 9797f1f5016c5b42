#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Texture;

// A region of a texture with a pivot and a pixels-per-unit, so it has a size in world units.
// `pivot` is in pixels from the region's bottom-left corner; `border` (left, bottom, right, top)
// in pixels is what a sliced image keeps unscaled.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivotPixels, float pixelsPerUnit,
           Vector4 border = {}, std::string name = {});

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 normalizedPivot,
                                          float pixelsPerUnit = 100, Vector4 border = {});

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    Rect rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    Vector4 border() const { return _border; }
    const std::string& name() const { return _name; }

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
};

}  // namespace Engine
