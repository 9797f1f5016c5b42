#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/AnimationSequence/AnimationSequenceStep.h"

namespace QorFramework {

// An animation authored as data: an ordered list of steps (fades, tints, moves, rotations,
// scales, waits, callbacks), each appended, joined or inserted, played as one tween sequence.
//
// Building reads every step's start value from its target and moves the target to the step's
// end value, so the next step on the same target starts where this one ends; once built, every
// target is put back to its start value, so a freshly built sequence shows its start state
// (a step placed late does not show its end until the head reaches it). A sequence that is no longer alive
// (auto-killed on completion, killed on disable, destroyed) is built again, from the targets'
// values of that moment, the next time the component is enabled or `sequence` is read.
class AnimationSequence final : public MonoCached {
public:
    enum class ActionOnEnable : int { Restart = 2, Complete = 4, PlayFoward = 8, PlayBackwards = 16 };
    enum class ActionOnDisable : int { Kill = 2, Pause = 4 };

    AnimationSequence() { _receivesUpdates = false; }

    std::vector<std::unique_ptr<AnimationSequenceStep>>& steps() { return _steps; }
    bool isAutoKill() const { return _isAutoKill; }
    void isAutoKill(bool value) { _isAutoKill = value; }
    ActionOnEnable actionOnEnable() const { return _actionOnEnable; }
    void actionOnEnable(ActionOnEnable value) { _actionOnEnable = value; }
    ActionOnDisable actionOnDisable() const { return _actionOnDisable; }
    void actionOnDisable(ActionOnDisable value) { _actionOnDisable = value; }
    // The library's convention: 0 and 1 play once, -1 repeats forever.
    int loopCount() const { return _loopCount; }
    void loopCount(int value) { _loopCount = value; }
    Engine::LoopType loopType() const { return _loopType; }
    void loopType(Engine::LoopType value) { _loopType = value; }
    Engine::UpdateType updateType() const { return _updateType; }
    void updateType(Engine::UpdateType value) { _updateType = value; }
    bool isIndependentUpdate() const { return _isIndependentUpdate; }
    void isIndependentUpdate(bool value) { _isIndependentUpdate = value; }
    float delay() const { return _delay; }
    void delay(float value) { _delay = value; }

    // The components on this object, looked up on first use.
    Engine::RectTransform* rectTransform();
    Engine::Graphic* graphic();
    // Built first if it is not alive.
    const std::shared_ptr<Engine::Sequence>& sequence();

    // Plays the sequence from where it stands, if there is one.
    void Play();
    // Rewinds it to the start (delay included) and plays, if there is one.
    void Restart();

    friend constexpr ActionOnEnable operator|(ActionOnEnable a, ActionOnEnable b) {
        return static_cast<ActionOnEnable>(static_cast<int>(a) | static_cast<int>(b));
    }
    friend constexpr ActionOnDisable operator|(ActionOnDisable a, ActionOnDisable b) {
        return static_cast<ActionOnDisable>(static_cast<int>(a) | static_cast<int>(b));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitSequence();
    bool Alive() const { return _sequence && _sequence->IsActive(); }
    static bool Has(ActionOnEnable set, ActionOnEnable flag) {
        return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
    }
    static bool Has(ActionOnDisable set, ActionOnDisable flag) {
        return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
    }

    std::vector<std::unique_ptr<AnimationSequenceStep>> _steps;
    bool _isAutoKill = true;
    ActionOnEnable _actionOnEnable = static_cast<ActionOnEnable>(0);
    ActionOnDisable _actionOnDisable = static_cast<ActionOnDisable>(0);
    int _loopCount = 0;
    Engine::LoopType _loopType = Engine::LoopType::Restart;
    Engine::UpdateType _updateType = Engine::UpdateType::Normal;
    bool _isIndependentUpdate = false;
    float _delay = 0;
    std::shared_ptr<Engine::Sequence> _sequence;
    Engine::Ptr<Engine::RectTransform> _rectTransform;
    Engine::Ptr<Engine::Graphic> _graphic;
};

}  // namespace QorFramework
