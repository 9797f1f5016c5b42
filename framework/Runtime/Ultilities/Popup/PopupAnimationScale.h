/*
 * Holds the settings of a popup's scaling animation. They are read when GetTween builds the tween,
 * so a change made after the popup's first open shows only if its sequence is built again.
 */
#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "framework/Runtime/Ultilities/Popup/PopupAnimation.h"

namespace QorFramework {

// Scales a transform (the popup's own unless a target is set) uniformly from scaleStart to scaleEnd.
class PopupAnimationScale final : public PopupAnimation {
public:
    PopupAnimationScale() = default;

    std::string displayName() const override { return "Scale"; }
    Engine::Transform* target() const { return _target.get(); }
    void target(Engine::Transform* value) { _target = value; }
    float scaleStart() const { return _scaleStart; }
    void scaleStart(float value) { _scaleStart = value; }
    float scaleEnd() const { return _scaleEnd; }
    void scaleEnd(float value) { _scaleEnd = value; }
    Engine::Ease ease() const { return _ease; }
    void ease(Engine::Ease value) { _ease = value; }

    std::shared_ptr<Engine::Tween> GetTween(Popup& popup, float duration) override;

private:
    // When null, or once the target is destroyed, GetTween falls back to the popup's own
    // transform.
    Engine::Ptr<Engine::Transform> _target;
    float _scaleStart = 0.3f;
    float _scaleEnd = 1;
    // This ease runs past the end value before settling, so by default the scale briefly exceeds
    // 1.
    Engine::Ease _ease = Engine::Ease::OutBack;
};

}  // namespace QorFramework
