#pragma once

#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

class UIGroup;

// One part of a UIGroup's timeline: a tween that starts at insertTime and lasts duration, both
// fractions of the group's showDuration. It animates from an authored offset to the rest state
// its element has when the group builds the timeline, and shows that offset from then on, so an
// item that starts late is already in place when the group appears.
class UIGroupItem : public MonoCached {
public:
    // Authored between 0.01 and 1.
    float duration() const { return _duration; }
    void duration(float value) { _duration = value; }
    float insertTime() const { return _insertTime; }
    void insertTime(float value) { _insertTime = value; }
    Engine::Ease ease() const { return _ease; }
    void ease(Engine::Ease value) { _ease = value; }

    // Places this item's tween in the timeline the group is building.
    void Add(UIGroup& uiGroup);
    // Null places nothing.
    virtual std::shared_ptr<Engine::Tween> GetTween(UIGroup& uiGroup, float duration);

protected:
    UIGroupItem() { _receivesUpdates = false; }

private:
    float _duration = 1;
    float _insertTime = 0;
    Engine::Ease _ease = Engine::Ease::Unset;
};

}  // namespace QorFramework
