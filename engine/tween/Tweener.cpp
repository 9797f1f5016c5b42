/*
 * Runs a value from a start to an end through a getter and a setter. The end is kept as given
 * until Capture, which settles the start, lets ResolveChange work out the end and the change, and
 * turns a speed into seconds. From then on Render maps a position in a loop to a fraction, eases
 * it, and passes the result of ValueAt to the setter. From and SetStartValue are refused once the
 * tween has started, because the captured values would no longer match.
 */
#include "engine/tween/Tweener.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {

float Along(float start, float change, double k) {
    return static_cast<float>(start + change * k);
}
// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode: from 0 with a change of 5, k = 0.5 gives 2.5 and so 2.
int Along(int start, int change, double k) {
    return static_cast<int>(std::nearbyint(start + change * k));
}
Vector2 Along(Vector2 s, Vector2 c, double k) {
    return {Along(s.x, c.x, k), Along(s.y, c.y, k)};
}
Vector3 Along(Vector3 s, Vector3 c, double k) {
    return {Along(s.x, c.x, k), Along(s.y, c.y, k), Along(s.z, c.z, k)};
}
Color Along(Color s, Color c, double k) {
    return {Along(s.r, c.r, k), Along(s.g, c.g, k), Along(s.b, c.b, k), Along(s.a, c.a, k)};
}

float Round(float v) {
    return std::nearbyint(v);
}
float SnapValue(float v) {
    return Round(v);
}
int SnapValue(int v) {
    return v;
}
Vector2 SnapValue(Vector2 v) {
    return {Round(v.x), Round(v.y)};
}
Vector3 SnapValue(Vector3 v) {
    return {Round(v.x), Round(v.y), Round(v.z)};
}
// Colours live in 0..1, where whole numbers mean nothing.
Color SnapValue(Color v) {
    return v;
}

double Length(float v) {
    return std::fabs(v);
}
double Length(int v) {
    return std::abs(v);
}
double Length(Vector2 v) {
    return v.magnitude();
}
double Length(Vector3 v) {
    return v.magnitude();
}
double Length(Color c) {
    return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
}

}  // namespace

template <class T>
Tweener<T>::Tweener(Tween::Token token, Getter getter, Setter setter, T endValue, float duration)
    : TweenSetters<Tweener<T>>(token),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _endInput(endValue) {
    // Written as a negation so that NaN is caught as well.
    if (!(duration >= 0)) {
        Log::Warning("tween: a negative duration reads as 0");
        duration = 0;
    }
    this->_duration = duration;
}

template <class T>
std::shared_ptr<Tweener<T>> Tweener<T>::From(bool relative) {
    // A dead tween may have empty closures, and calling an empty std::function throws.
    if (this->_killed) return this->Me();
    if (this->_started) {
        Log::Warning("tween: From after the tween started is ignored");
        return this->Me();
    }
    if (!CanPlayFrom()) {
        Log::Warning("tween: this tween cannot play From");
        return this->Me();
    }
    if (!this->TargetsAlive()) {
        Log::Warning("tween: From on a destroyed target is ignored");
        return this->Me();
    }
    // The ends swap roles: with the target at 5 and a given value of 2, the tween runs from 2 to
    // 5, or from 7 to 5 when relative.
    T current = _getter();
    T from = relative ? current + _endInput : _endInput;
    _start = from;
    _endInput = current;
    _startFixed = true;
    // The end is now an absolute value, so this flag keeps ResolveChange from adding it to the
    // start.
    _isFrom = true;
    _setter(Snap(from));
    return this->Me();
}

template <class T>
std::shared_ptr<Tweener<T>> Tweener<T>::SetStartValue(T value) {
    if (this->_started) {
        Log::Warning("tween: SetStartValue after the tween started is ignored");
        return this->Me();
    }
    _start = value;
    _startFixed = true;
    return this->Me();
}

template <class T>
std::shared_ptr<Tweener<T>> Tweener<T>::SetRotateMode(RotateMode mode) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vector3>) {
        _rotateMode = mode;
    } else {
        (void)mode;
        Log::Warning("tween: SetRotateMode works on float and Vector3 tweens only");
    }
    return this->Me();
}

template <class T>
void Tweener<T>::Capture() {
    if (!_startFixed) _start = _getter();
    if (this->_speedBased) {
        // The duration given was a speed; it becomes seconds now that the distance is known.
        double speed = this->_duration;
        // Must come before Distance(), which reads _change; a distance of 10 at speed 5 gives 2
        // seconds.
        ResolveChange();
        if (speed <= 0) Log::Warning("tween: a speed-based tween needs a speed above 0; it ends at once");
        this->_duration = speed > 0 ? Distance() / speed : 0;
        return;
    }
    ResolveChange();
}

template <class T>
void Tweener<T>::ResolveChange() {
    bool relative = this->_relative && !_isFrom;
    _end = relative ? _start + _endInput : _endInput;
    _change = _end - _start;
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vector3>) {
        if (_rotateMode && !relative && *_rotateMode == RotateMode::Shortest) {
            if constexpr (std::is_same_v<T, float>) {
                _change = Mathf::DeltaAngle(_start, _end);
            } else {
                _change = {Mathf::DeltaAngle(_start.x, _end.x), Mathf::DeltaAngle(_start.y, _end.y),
                           Mathf::DeltaAngle(_start.z, _end.z)};
            }
            // Keeps _end in step with the shorter turn: 0 to 270 has a change of -90, so _end
            // becomes -90 and the last frame does not jump to 270.
            _end = _start + _change;
        }
    }
}

template <class T>
double Tweener<T>::Distance() const {
    return Length(_change);
}

template <class T>
T Tweener<T>::Snap(T value) const {
    return this->_snapping ? SnapValue(value) : value;
}

template <class T>
T Tweener<T>::ValueAt(double eased, int loopOffset) const {
    // Returns the end itself, free of rounding error from start + change.
    if (eased == 1.0 && loopOffset == 0) return Snap(_end);
    return Snap(Along(_start, _change, eased + loopOffset));
}

template <class T>
bool Tweener<T>::Render(int loop, double pos, bool forward, bool /*fire*/) {
    const double d = this->_duration;
    // A zero duration has no fraction, so it shows the end when going forward and the start when
    // going backward.
    double f = d > 0 ? pos / d : (forward ? 1.0 : 0.0);
    int offset = 0;
    // Mirrored before easing, so the way back retraces the same curve: 0.25 into loop 1 samples
    // the ease at 0.75.
    if (this->_loopType == LoopType::Yoyo && (loop & 1))
        f = 1 - f;
    else if (this->_loopType == LoopType::Incremental)
        offset = loop;
    double eased = EvaluateEase(this->ResolvedEase(), static_cast<float>(f), this->_shape);
    _setter(ValueAt(eased, offset));
    return true;
}

template <class T>
void Tweener<T>::ReleaseClosures() {
    Tween::ReleaseClosures();
    _getter = nullptr;
    _setter = nullptr;
}

template <class T>
Ease Tweener<T>::DefaultEase() const {
    return TweenManager::CurrentDefaultEase();
}

// The member bodies are visible only here, so a further value type needs its line here and a
// matching extern template in the header.
template class Tweener<float>;
template class Tweener<int>;
template class Tweener<Vector2>;
template class Tweener<Vector3>;
template class Tweener<Color>;

}  // namespace Engine
