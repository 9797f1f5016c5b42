#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace QorFramework {

class Popup;

// One authored part of a popup's open animation, placed in a window of the popup's open
// duration: durationRange x and y are the start and end, as fractions of openDuration.
class PopupAnimation {
public:
    virtual ~PopupAnimation() = default;

    virtual std::string displayName() const { return "Animation"; }
    Engine::Vector2 durationRange() const { return _durationRange; }
    void durationRange(Engine::Vector2 value) { _durationRange = value; }

    // The tween to place, lasting `duration` seconds; null places nothing.
    virtual std::shared_ptr<Engine::Tween> GetTween(Popup& popup, float duration);
    // Places the tween at its window's start: inserted there, or joined when the window opens at 0.
    void Apply(Popup& popup, Engine::Sequence& sequence);
    // The popup is being destroyed: whatever the animation made outside it goes too.
    virtual void PopupDestroyed() {}

protected:
    PopupAnimation() = default;

private:
    Engine::Vector2 _durationRange{0, 1};
};

}  // namespace QorFramework
