#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ptr.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweener.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequence.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStep.h"

namespace QorFramework {

// The base of the steps that animate an object of type T (a transform, a rectangle, a canvas
// group, a graphic): which object, how the tween is placed, its duration (or speed), ease,
// update, loops, and where its end value comes from.
template <class T>
class AnimationSequenceStepAction : public AnimationSequenceStep {
public:
    using AddType = AnimationSequenceStep::AddType;

    // Makes the step's tween: from the target's value now to the end value; the target is left
    // showing the end value, so a later step on it starts there, until ShowStart. Null (logged)
    // when there is no target.
    virtual std::shared_ptr<Engine::Tween> GetTween(AnimationSequence& animationSequence) = 0;
    // A tween of no length that puts the target back to its value now (for previews while
    // authoring, before the step's own tween moves it).
    virtual std::shared_ptr<Engine::Tween> GetResetTween(AnimationSequence& animationSequence) = 0;

    void AddToSequence(AnimationSequence& animationSequence) override {
        std::shared_ptr<Engine::Tween> tween = GetTween(animationSequence);
        if (!tween) return;
        tween->SetEase(_ease);
        tween->SetUpdate(_updateType, _isIndependentUpdate);
        tween->SetLoops(_loopTime, _loopType);
        Engine::Sequence& sequence = *animationSequence.sequence();
        switch (_addType) {
            case AddType::Append:
                sequence.Append(std::move(tween));
                break;
            case AddType::Join:
                sequence.Join(std::move(tween));
                break;
            case AddType::Insert:
                sequence.Insert(_insertTime, std::move(tween));
                break;
        }
    }

    void ShowStart() override {
        if (_showStart) _showStart();
    }

    void ToggleSelf1() { _isSelf = !_isSelf; }
    void ToggleSelf2() { _isSelf = !_isSelf; }

    AddType addType() const { return _addType; }
    void addType(AddType value) { _addType = value; }
    float insertTime() const { return _insertTime; }
    void insertTime(float value) { _insertTime = value; }
    bool isSelf() const { return _isSelf; }
    void isSelf(bool value) { _isSelf = value; }
    T* owner() const { return _owner.get(); }
    void owner(T* value) { _owner = value; }
    bool isSpeedBased() const { return _isSpeedBased; }
    void isSpeedBased(bool value) { _isSpeedBased = value; }
    float duration() const { return _duration; }
    void duration(float value) { _duration = value; }
    Engine::Ease ease() const { return _ease; }
    void ease(Engine::Ease value) { _ease = value; }
    Engine::UpdateType updateType() const { return _updateType; }
    void updateType(Engine::UpdateType value) { _updateType = value; }
    bool isIndependentUpdate() const { return _isIndependentUpdate; }
    void isIndependentUpdate(bool value) { _isIndependentUpdate = value; }
    int loopTime() const { return _loopTime; }
    void loopTime(int value) { _loopTime = value; }
    Engine::LoopType loopType() const { return _loopType; }
    void loopType(Engine::LoopType value) { _loopType = value; }
    T* target() const { return _target.get(); }
    void target(T* value) { _target = value; }
    bool isUseTarget() const { return _isUseTarget; }
    void isUseTarget(bool value) { _isUseTarget = value; }
    bool relative() const { return _relative; }
    void relative(bool value) { _relative = value; }

protected:
    AnimationSequenceStepAction() = default;

    // What the sequence's own object supplies when the step animates itself.
    virtual T* SelfTarget(AnimationSequence& animationSequence) const = 0;

    T* Animated(AnimationSequence& animationSequence) const {
        T* animated = _isSelf ? SelfTarget(animationSequence) : _owner.get();
        if (!animated)
            QOR_LOG_WARNING_T(AnimationSequence, "step '" + displayName() + "' on '" +
                                                     animationSequence.gameObject()->name() +
                                                     "' has nothing to animate; it is left out");
        return animated;
    }

    // The common making of a step's tween over a value V: `read` and `write` reach the value on
    // a T, `make` makes the tween to an end value over a duration, and `distance` measures how
    // far two values are apart, for speed-based steps.
    template <class V, class Read, class Write, class Make, class Distance>
    std::shared_ptr<Engine::Tween> MakeStepTween(AnimationSequence& animationSequence, V value, Read read,
                                                 Write write, Make make, Distance distance) {
        T* animated = Animated(animationSequence);
        if (!animated) return nullptr;
        const V current = read(*animated);
        V end = value;
        if (_isUseTarget) {
            if (T* from = _target.get())
                end = read(*from);
            else
                QOR_LOG_WARNING_T(AnimationSequence, "step '" + displayName() +
                                                         "' uses a target it does not have; "
                                                         "it runs to its value instead");
        } else if (_relative) {
            end = current + value;
        }
        float duration = _duration;
        if (_isSpeedBased) {
            // The way actually travelled, also for relative steps.
            const double way = distance(end, current);
            if (_duration > 0) {
                duration = static_cast<float>(way / _duration);
            } else {
                QOR_LOG_WARNING_T(AnimationSequence,
                                  "step '" + displayName() + "' needs a speed above 0; it ends at once");
                duration = 0;
            }
        }
        std::shared_ptr<Engine::Tweener<V>> tween = make(animated, end, duration);
        tween->SetStartValue(current);
        write(*animated, end);
        Engine::Ptr<T> shown(animated);
        _showStart = [shown, write, current] {
            if (T* t = shown.get()) write(*t, current);
        };
        return tween;
    }

    template <class V, class Read, class Make>
    std::shared_ptr<Engine::Tween> MakeResetTween(AnimationSequence& animationSequence, Read read,
                                                  Make make) {
        T* animated = Animated(animationSequence);
        if (!animated) return nullptr;
        const V current = read(*animated);
        std::shared_ptr<Engine::Tweener<V>> tween = make(animated, current, 0.0f);
        tween->SetStartValue(current);
        return tween;
    }

private:
    AddType _addType = AddType::Append;
    float _insertTime = 0;
    bool _isSelf = true;
    Engine::Ptr<T> _owner;
    bool _isSpeedBased = false;
    float _duration = 1;
    Engine::Ease _ease = Engine::Ease::Linear;
    Engine::UpdateType _updateType = Engine::UpdateType::Normal;
    bool _isIndependentUpdate = false;
    int _loopTime = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    Engine::Ptr<T> _target;
    bool _isUseTarget = false;
    bool _relative = false;
    std::function<void()> _showStart;
};

}  // namespace QorFramework
