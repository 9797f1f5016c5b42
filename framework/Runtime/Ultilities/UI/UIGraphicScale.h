#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

// Press feedback: the target shrinks while a pointer holds it down and grows back on release,
// on real time, so it answers while the game is paused.
class UIGraphicScale : public MonoCached,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerEnterHandler,
                       public Engine::IPointerExitHandler,
                       public Engine::IPointerClickHandler {
public:
    UIGraphicScale() { _receivesUpdates = false; }

    // Authored: the transform to scale (its own when not set), x the normal and y the pressed
    // scale, and the speed in scale units per second (no less than 0.1).
    void tfTarget(Engine::Transform* value) { _tfTarget = value; }
    Engine::Vector2 scaleValue() const { return _scaleValue; }
    void scaleValue(Engine::Vector2 value) { _scaleValue = value; }
    float scaleSpeed() const { return _scaleSpeed; }
    void scaleSpeed(float value) { _scaleSpeed = value < kMinSpeed ? kMinSpeed : value; }
    bool isDown() const { return _isDown; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr float kMinSpeed = 0.1f;

    void InitTween();
    void ScaleUp();
    void ScaleDown();

    Engine::Ptr<Engine::Transform> _tfTarget;
    Engine::Vector2 _scaleValue{1, 0.9f};
    float _scaleSpeed = 1;
    bool _isDown = false;
    std::shared_ptr<Engine::Tweener<Engine::Vector3>> _tween;
};

}  // namespace QorFramework
