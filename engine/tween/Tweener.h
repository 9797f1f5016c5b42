#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenSetters.h"

namespace Engine {

// A tween of one value read and written through a getter and a setter: float, int, Vector2,
// Vector3 or Color. The start value is read from the getter when the tween first starts (after
// its delay), unless it was fixed with SetStartValue or From, and then stays for the tween's
// life: playing backwards, Restart and later loops all reuse it.
template <class T>
class Tweener : public TweenSetters<Tweener<T>> {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                      std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                  "tweeners exist for float, int, Vector2, Vector3 and Color");

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Tween::Token token, Getter getter, Setter setter, T endValue, float duration);

    // Plays from the value given at creation to the target's current value, read now; the target
    // shows the start at once. With `relative` the start is the current value plus the given one.
    std::shared_ptr<Tweener> From(bool relative = false);
    // Fixes the start value instead of reading it when the tween starts.
    std::shared_ptr<Tweener> SetStartValue(T value);
    // Treats the values as angles in degrees (float and Vector3 tweens). A relative rotation turns
    // by the given angles whatever the mode.
    std::shared_ptr<Tweener> SetRotateMode(RotateMode mode);

    // The values the tween runs between; the end is resolved (relative, angles) once started.
    T startValue() const { return _start; }
    T endValue() const { return this->_started ? _end : _endInput; }

protected:
    void Capture() override;
    bool Render(int loop, double pos, bool forward, bool fire) override;
    void ShowStart() override { Render(0, 0, false, false); }
    void ReleaseClosures() override;
    Ease DefaultEase() const override;

    // The value at an eased fraction of the way, `loopOffset` whole changes further on
    // (incremental loops).
    virtual T ValueAt(double eased, int loopOffset) const;
    // Works out _end and _change once _start is known.
    virtual void ResolveChange();
    // How far the tween travels, for speed-based durations.
    virtual double Distance() const;
    virtual bool CanPlayFrom() const { return true; }
    T Snap(T value) const;

    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
    T _endInput{};
    T _change{};
    bool _startFixed = false;
    bool _isFrom = false;
    std::optional<RotateMode> _rotateMode;
};

extern template class Tweener<float>;
extern template class Tweener<int>;
extern template class Tweener<Vector2>;
extern template class Tweener<Vector3>;
extern template class Tweener<Color>;

}  // namespace Engine
