/*
 * Builds sprites over a shared texture and derives their texture coordinates and re-bordered
 * copies.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace Engine {

// A pixels-per-unit of zero or less becomes 100, so worldSize() never divides by zero.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivotPixels, float pixelsPerUnit,
               Vector4 border, std::string name)
    : _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivotPixels),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      _border(border),
      _name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 normalizedPivot,
                                       float pixelsPerUnit, Vector4 border) {
    // Read before the texture is moved from below.
    std::string name = texture ? texture->source() : std::string{};
    Vector2 pivot{rect.width * normalizedPivot.x, rect.height * normalizedPivot.y};
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border, std::move(name));
}

Rect Sprite::uvRect() const {
    if (!_texture || _texture->width() == 0 || _texture->height() == 0) return {};
    float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
    // A region 64 wide at x 128 of a 256-pixel texture gives x 0.5 and width 0.25.
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

std::shared_ptr<Sprite> Sprite::Sliced(Vector4 border, std::string name) const {
    // Copying the whole sprite carries over its art and keeper, so the region's pixels stay held.
    auto sliced = std::make_shared<Sprite>(*this);
    sliced->_border = border;
    sliced->_name = std::move(name);
    return sliced;
}

}  // namespace Engine
