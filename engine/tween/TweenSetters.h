/*
 * Gives each concrete handle type, named by the Self parameter, its own chainable settings: a call
 * runs the Tween setter of the same name, then casts the pointer that comes back to Self. No state
 * is added here, so the settings themselves live in Tween. A subclass passes itself as Self, as
 * Tweener does, and the static casts rely on that.
 */
#pragma once

#include <memory>

#include "engine/tween/Tween.h"

namespace Engine {

// The fluent settings of Tween again, returning the concrete handle type, so a chain that starts
// on a Sequence or a Tweener keeps its type.
template <class Self>
class TweenSetters : public Tween {
public:
    // A SetEase declared here hides all overloads of that name in Tween, so each form a chain may
    // use needs its own forwarder.
    std::shared_ptr<Self> SetEase(Ease ease) { return Me(Tween::SetEase(ease)); }
    std::shared_ptr<Self> SetEase(Ease ease, float overshootOrAmplitude) {
        return Me(Tween::SetEase(ease, overshootOrAmplitude));
    }
    std::shared_ptr<Self> SetEase(Ease ease, float amplitude, float period) {
        return Me(Tween::SetEase(ease, amplitude, period));
    }
    std::shared_ptr<Self> SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Me(Tween::SetLoops(loops, type));
    }
    std::shared_ptr<Self> SetDelay(float seconds) { return Me(Tween::SetDelay(seconds)); }
    std::shared_ptr<Self> SetUpdate(UpdateType type, bool independent = false) {
        return Me(Tween::SetUpdate(type, independent));
    }
    // UpdateType is a scoped enum and does not convert to bool, so a call cannot mix up this
    // overload and the one above.
    std::shared_ptr<Self> SetUpdate(bool independent) { return Me(Tween::SetUpdate(independent)); }
    std::shared_ptr<Self> SetAutoKill(bool autoKill = true) { return Me(Tween::SetAutoKill(autoKill)); }
    std::shared_ptr<Self> SetTimeScale(float scale) { return Me(Tween::SetTimeScale(scale)); }
    std::shared_ptr<Self> SetTarget(Object* target) { return Me(Tween::SetTarget(target)); }
    std::shared_ptr<Self> SetLink(GameObject* link) { return Me(Tween::SetLink(link)); }
    std::shared_ptr<Self> SetRelative(bool relative = true) { return Me(Tween::SetRelative(relative)); }
    std::shared_ptr<Self> SetSnapping(bool snapping = true) { return Me(Tween::SetSnapping(snapping)); }
    std::shared_ptr<Self> SetSpeedBased(bool speedBased = true) {
        return Me(Tween::SetSpeedBased(speedBased));
    }

    std::shared_ptr<Self> OnStart(Callback fn) { return Me(Tween::OnStart(std::move(fn))); }
    std::shared_ptr<Self> OnPlay(Callback fn) { return Me(Tween::OnPlay(std::move(fn))); }
    std::shared_ptr<Self> OnPause(Callback fn) { return Me(Tween::OnPause(std::move(fn))); }
    std::shared_ptr<Self> OnUpdate(Callback fn) { return Me(Tween::OnUpdate(std::move(fn))); }
    std::shared_ptr<Self> OnStepComplete(Callback fn) { return Me(Tween::OnStepComplete(std::move(fn))); }
    std::shared_ptr<Self> OnComplete(Callback fn) { return Me(Tween::OnComplete(std::move(fn))); }
    std::shared_ptr<Self> OnRewind(Callback fn) { return Me(Tween::OnRewind(std::move(fn))); }
    std::shared_ptr<Self> OnKill(Callback fn) { return Me(Tween::OnKill(std::move(fn))); }

protected:
    explicit TweenSetters(Token token) : Tween(token) {}

    // Starts from this object rather than from a setter's result, so a shared_ptr must already own
    // it; it cannot be used in a constructor.
    std::shared_ptr<Self> Me() { return std::static_pointer_cast<Self>(shared_from_this()); }

private:
    // The cast is unchecked: it holds only while the pointer handed in refers to a Self.
    static std::shared_ptr<Self> Me(std::shared_ptr<Tween> self) {
        return std::static_pointer_cast<Self>(std::move(self));
    }
};

}  // namespace Engine
