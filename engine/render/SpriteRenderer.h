#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Redraw.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderSource.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Draws a sprite as one quad under its transform's full world matrix, tinted by `color`.
// The quad's corners come from the sprite's pivot and world size; flipping mirrors it about the
// pivot. With no sprite it draws nothing. It needs no per-frame calls.
class SpriteRenderer : public Behaviour, public RenderSource {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void sprite(std::shared_ptr<Sprite> value) {
        if (value == _sprite) return;
        _sprite = std::move(value);
        Redraw::Mark();
    }
    Color color() const { return _color; }
    void color(Color value) {
        if (_color == value) return;
        _color = value;
        Redraw::Mark();
    }
    bool flipX() const { return _flipX; }
    void flipX(bool value) {
        if (_flipX == value) return;
        _flipX = value;
        Redraw::Mark();
    }
    bool flipY() const { return _flipY; }
    void flipY(bool value) {
        if (_flipY == value) return;
        _flipY = value;
        Redraw::Mark();
    }
    int sortingOrder() const { return _sortingOrder; }
    void sortingOrder(int value) {
        if (_sortingOrder == value) return;
        _sortingOrder = value;
        Redraw::Mark();
    }
    // Sorting layers draw in ascending id, before the sorting order is looked at.
    int sortingLayerID() const { return _sortingLayerID; }
    void sortingLayerID(int value) {
        if (_sortingLayerID == value) return;
        _sortingLayerID = value;
        Redraw::Mark();
    }

    // The sprite's size in world units before the transform (zero without a sprite).
    Vector2 size() const;
    // The world-space box around the drawn quad (centred on the object without a sprite).
    Bounds bounds() const;
    // The quad in world space: bottom-left, top-left, top-right, bottom-right of the sprite as
    // authored (flips move them). False without a sprite.
    bool GetWorldCorners(Vector3 corners[4]) const;

    int renderSortingLayer() const override { return _sortingLayerID; }
    int renderSortingOrder() const override { return _sortingOrder; }
    Vector3 renderSortPosition() const override;
    const Transform* renderTransform() const override;
    bool renderVisible() const override;
    void CollectDraws(const Camera* camera, DrawList& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::white();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingOrder = 0;
    int _sortingLayerID = 0;
};

}  // namespace Engine
