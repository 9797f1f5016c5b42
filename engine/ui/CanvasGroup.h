#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class Transform;

// Fades and gates a whole subtree of UI: the alphas of the groups above a graphic multiply,
// their interactable and blocksRaycasts flags AND together. A group with ignoreParentGroups
// starts afresh: the groups above it do not count. Disabled groups do not count.
class CanvasGroup : public Behaviour {
public:
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    CanvasGroup() {
        _receivesUpdates = false;
        AddKind(kCanvasGroup);
    }

    float alpha() const { return _alpha; }
    void alpha(float value);
    // Off: buttons below ignore pointers (they are still hit and still block).
    bool interactable() const { return _interactable; }
    void interactable(bool value) { _interactable = value; }
    // Off: graphics below are not hit; pointers reach whatever is behind them.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void blocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void ignoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The combined state of the groups on `t` and above it.
    static State Resolve(const Transform* t);
    // `inherited` combined with the enabled groups on one object (for walks down the tree).
    static State Apply(State inherited, const GameObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
