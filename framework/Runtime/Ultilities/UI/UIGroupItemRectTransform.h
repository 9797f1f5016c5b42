#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Ultilities/UI/UIGroupItem.h"

namespace QorFramework {

// Brings a UI rectangle (its own unless one is set) back from authored offsets of its anchored
// position, scale, Euler angles and size to its rest values; only the offsets that are not zero
// make a tween. The scale ends uniform, at the rest scale's x.
class UIGroupItemRectTransform final : public UIGroupItem {
public:
    UIGroupItemRectTransform() = default;

    Engine::RectTransform* target() const { return _target.get(); }
    void target(Engine::RectTransform* value) { _target = value; }
    Engine::Vector3 position() const { return _position; }
    void position(Engine::Vector3 value) { _position = value; }
    Engine::Vector3 scale() const { return _scale; }
    void scale(Engine::Vector3 value) { _scale = value; }
    Engine::Vector3 rotate() const { return _rotate; }
    void rotate(Engine::Vector3 value) { _rotate = value; }
    Engine::Vector2 size() const { return _size; }
    void size(Engine::Vector2 value) { _size = value; }

    std::shared_ptr<Engine::Tween> GetTween(UIGroup& uiGroup, float duration) override;

private:
    Engine::Ptr<Engine::RectTransform> _target;
    Engine::Vector3 _position;
    Engine::Vector3 _scale;
    Engine::Vector3 _rotate;
    Engine::Vector2 _size;
};

}  // namespace QorFramework
