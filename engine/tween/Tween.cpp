/*
 * Drives one tween's play head, held as a loop number and a position within the loop, and fires
 * its callbacks in order. Settings return the shared handle; control calls and the manager's
 * per-frame update both end up in MoveTo, which turns an elapsed time into a head position and has
 * the subclass render it. Callbacks may control or kill the tween while a move is still running,
 * so moves remember the root tween's stamp and stop once it has changed. A tween inside a sequence
 * refuses most control calls and is moved through SeekFromParent instead.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// A frame crosses a few loops at most; beyond this many, whole loops pass without their
// OnStepComplete (only a tiny loop on a huge step gets there).
constexpr int kMaxLoopsPerMove = 1000;
// Tolerance when a time lands on a loop boundary.
constexpr double kBoundarySlack = 1e-9;
}  // namespace

Tween::~Tween() = default;

GameObject* Tween::link() const {
    return _link.get();
}

std::shared_ptr<Tween> Tween::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}

// One number fills both shape fields, so it works whichever of the two the chosen curve reads. The
// period keeps its earlier value.
std::shared_ptr<Tween> Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    _ease = ease;
    _shape.overshoot = overshootOrAmplitude;
    _shape.amplitude = overshootOrAmplitude;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetEase(Ease ease, float amplitude, float period) {
    _ease = ease;
    _shape.amplitude = amplitude;
    _shape.period = period;
    return shared_from_this();
}

// Refused once the tween has a parent, because SlotLength depends on the loop count and the delay.
// Without a parent, 0 is stored as 1 and -5 as -1.
std::shared_ptr<Tween> Tween::SetLoops(int loops, LoopType type) {
    if (_parent) {
        Log::Warning("tween: SetLoops on a tween already placed in a sequence is ignored");
        return shared_from_this();
    }
    if (loops < -1) {
        Log::Warning("tween: loops below -1 read as -1 (forever)");
        loops = -1;
    }
    _loops = loops == 0 ? 1 : loops;
    _loopType = type;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
    if (_parent) {
        Log::Warning("tween: SetDelay on a tween already placed in a sequence is ignored");
        return shared_from_this();
    }
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(seconds >= 0)) {
        Log::Warning("tween: a negative delay reads as 0");
        seconds = 0;
    }
    _delay = seconds;
    // A tween that has already started keeps its current delay progress; the new value then counts
    // only from the next ResetDelay.
    if (!_started) ResetDelay(true);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetUpdate(UpdateType type, bool independent) {
    _updateType = type;
    _independent = independent;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetUpdate(bool independent) {
    _independent = independent;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetTimeScale(float scale) {
    // The negated test catches NaN as well. A scale of 0 freezes the tween without pausing it, and
    // QuietFor then reports infinity.
    if (!(scale >= 0)) {
        Log::Warning("tween: a negative time scale reads as 0");
        scale = 0;
    }
    _timeScale = scale;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetTarget(Object* target) {
    _target = Ptr<Object>(target);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLink(GameObject* link) {
    _link = Ptr<GameObject>(link);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetRelative(bool relative) {
    if (IsSequence()) Log::Warning("tween: SetRelative has no effect on a sequence");
    _relative = relative;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetSnapping(bool snapping) {
    if (IsSequence()) Log::Warning("tween: SetSnapping has no effect on a sequence");
    _snapping = snapping;
    return shared_from_this();
}

// Until the start, the duration field holds a speed; afterwards it holds seconds, so the meaning
// can't be switched once the tween runs.
std::shared_ptr<Tween> Tween::SetSpeedBased(bool speedBased) {
    if (IsSequence() || _parent) {
        Log::Warning("tween: SetSpeedBased works on tweeners running on their own only");
        return shared_from_this();
    }
    if (_started) {
        Log::Warning("tween: SetSpeedBased after the tween started is ignored");
        return shared_from_this();
    }
    _speedBased = speedBased;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnStart(Callback fn) {
    _onStart = std::move(fn);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnPlay(Callback fn) {
    _onPlay = std::move(fn);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnPause(Callback fn) {
    _onPause = std::move(fn);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnUpdate(Callback fn) {
    _onUpdate = std::move(fn);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnStepComplete(Callback fn) {
    _onStepComplete = std::move(fn);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnComplete(Callback fn) {
    _onComplete = std::move(fn);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnRewind(Callback fn) {
    _onRewind = std::move(fn);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnKill(Callback fn) {
    _onKill = std::move(fn);
    return shared_from_this();
}

// Gate for the control methods. It logs only for nested tweens; a killed tween is refused
// silently, since callers may keep old handles.
bool Tween::Controllable() const {
    if (_killed) return false;
    if (_parent) {
        Log::Warning("tween: a tween inside a sequence is driven by it; control the sequence instead");
        return false;
    }
    return true;
}

// An address with no live object behind it means the target was set and has since been destroyed.
// A target or link that was never set has no address and doesn't count as dead.
bool Tween::TargetsAlive() const {
    if (_target.address() && !_target) return false;
    if (_link.address() && !_link) return false;
    return ChildrenAlive();
}

bool Tween::EnsureTargetsAlive() {
    if (TargetsAlive()) return true;
    KillNow(false);
    return false;
}

void Tween::Play() {
    if (!Controllable() || _playing) return;
    _playing = true;
    Fire(_onPlay);
}

void Tween::Pause() {
    if (!Controllable() || !_playing) return;
    _playing = false;
    // Drops a still unreported OnPlay, so that a tween paused before its first update doesn't
    // announce it later. The next Play fires it directly.
    _playNotifyPending = false;
    Fire(_onPause);
}

void Tween::TogglePause() {
    if (_playing)
        Pause();
    else
        Play();
}

// The direction changes even if the tween is already playing; Play then returns early and OnPlay
// doesn't run again.
void Tween::PlayForward() {
    if (!Controllable()) return;
    _backwards = false;
    Play();
}

void Tween::PlayBackwards() {
    if (!Controllable()) return;
    _backwards = true;
    Play();
}

void Tween::Flip() {
    if (!Controllable()) return;
    _backwards = !_backwards;
}

void Tween::Restart(bool includeDelay) {
    if (!Controllable() || !EnsureTargetsAlive()) return;
    // The bump makes any move still running further up the call stack stop, for example when
    // Restart is called from OnUpdate. The local copy is taken after it, so this call only sees
    // changes made by callbacks that run during its own jump.
    ++_stamp;
    const uint32_t stamp = _stamp;
    JumpToStart();
    if (Interrupted(stamp)) return;
    _backwards = false;
    ResetDelay(includeDelay);
    Play();
}

void Tween::Rewind(bool includeDelay) {
    if (!Controllable() || !EnsureTargetsAlive()) return;
    ++_stamp;
    const uint32_t stamp = _stamp;
    // Must be read before the jump, because afterwards the head is at the start in either case.
    const bool moved = _started && !AtStart();
    JumpToStart();
    if (Interrupted(stamp)) return;
    _backwards = false;
    _playing = false;
    _playNotifyPending = false;
    ResetDelay(includeDelay);
    if (moved) Fire(_onRewind);
}

// With callbacks, MoveTo walks through each loop and runs the end callbacks itself. Without them,
// it moves silently, OnUpdate aside, and only marks the tween complete, so ReachedEnd(true)
// follows here to run the end callbacks once.
void Tween::Complete(bool withCallbacks) {
    if (!Controllable() || !EnsureTargetsAlive() || _complete) return;
    if (EffectiveLoops() < 0) {
        Log::Warning("tween: an endless tween has no end; Complete is ignored");
        return;
    }
    ++_stamp;
    const uint32_t stamp = _stamp;
    // Skips whatever is left of the delay.
    _delayDone = true;
    if (!_started && !Start()) return;
    if (withCallbacks) {
        MoveTo(FullDuration(), true, true);
        return;
    }
    if (!MoveTo(FullDuration(), true, false) || Interrupted(stamp)) return;
    ReachedEnd(true);
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (_parent) {
        Log::Warning("tween: a tween inside a sequence dies with it; kill the sequence instead");
        return;
    }
    if (!EnsureTargetsAlive()) return;
    // Complete may already kill the tween through auto-kill. KillNow ignores a second call, so
    // OnKill still runs once.
    if (complete && EffectiveLoops() >= 0) Complete();
    KillNow(true);
}

void Tween::Goto(float time, bool andPlay) {
    if (!Controllable() || !EnsureTargetsAlive()) return;
    ++_stamp;
    const uint32_t stamp = _stamp;
    _delayDone = true;
    if (!_started && !Start()) return;
    // NaN reads as 0, and times outside the tween land on its nearest end. An endless tween has an
    // infinite upper bound, so only negative times are clamped.
    double to = std::clamp(std::isnan(time) ? 0.0 : static_cast<double>(time), 0.0, FullDuration());
    if (!MoveTo(to, to >= ElapsedTotal(), false) || Interrupted(stamp)) return;
    if (andPlay)
        Play();
    else
        Pause();
}

float Tween::Elapsed(bool includeLoops) const {
    return static_cast<float>(includeLoops ? ElapsedTotal() : _pos);
}

// A speed-based tween reports 0 until it starts, since the stored number is not yet a time.
float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(_speedBased && !_started ? 0 : _duration);
    if (_speedBased && !_started) return 0;
    return static_cast<float>(FullDuration());
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    // An endless tween has no whole to divide by, so it reports progress through the current loop
    // even with includeLoops.
    double whole = includeLoops && EffectiveLoops() >= 0 ? FullDuration() : _duration;
    double part = includeLoops && EffectiveLoops() >= 0 ? ElapsedTotal() : _pos;
    if (whole <= 0) return _complete ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(part / whole, 0.0, 1.0));
}

int Tween::CompletedLoops() const {
    if (_complete) return EffectiveLoops();
    // A head resting at the end of a loop counts that loop as done: an OnStepComplete handler at
    // the end of loop 0 reads 1.
    return _pos >= _duration && _duration > 0 ? _loop + 1 : _loop;
}

void Tween::ReleaseClosures() {
    _onStart = _onPlay = _onPause = _onUpdate = nullptr;
    _onStepComplete = _onComplete = _onRewind = _onKill = nullptr;
}

Tween* Tween::Root() {
    Tween* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// The stamp is compared at the root because that is where control calls are accepted; a nested
// tween's own kill shows in its own flag.
bool Tween::Interrupted(uint32_t rootStamp) {
    return _killed || Root()->_stamp != rootStamp;
}

void Tween::Fire(const Callback& callback) {
    if (!callback) return;
    // A copy, so a callback may replace itself (or be released) while it runs.
    Callback call = callback;
    call();
}

// The remaining time is in the tween's own seconds, so it is divided by its scale: a delay of 3
// with 1 elapsed at scale 2 gives 1. A completed but playing tween returns 0, because its next
// update runs the end callbacks again.
double Tween::QuietFor() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (_killed || !_playing || !(_timeScale > 0)) return kNever;
    if (_playNotifyPending || _backwards) return 0;
    double own;
    if (!_delayDone)
        own = _delay - _delayElapsed;
    else if (!_started || _complete || _onUpdate)
        own = 0;
    else
        own = QuietAhead();
    return std::max(0.0, own) / _timeScale;
}

void Tween::ManagerUpdate(double dt) {
    _ranStandalone = true;
    if (!TargetsAlive()) {
        KillNow(false);
        return;
    }
    if (!_playing) return;
    const uint32_t stamp = _stamp;
    if (_playNotifyPending) {
        _playNotifyPending = false;
        Fire(_onPlay);
        // OnPlay may have paused, killed or moved the tween, and this update must not advance it
        // then.
        if (!_playing || Interrupted(stamp)) return;
    }
    dt *= _timeScale;
    if (!_backwards) {
        if (!_delayDone) {
            _delayElapsed += dt;
            if (_delayElapsed < _delay) return;
            // Time beyond the delay carries over into the movement: with a delay of 0.5, 0.4
            // elapsed and a step of 0.25, the head moves 0.15 in this update.
            dt = _delayElapsed - _delay;
            _delayDone = true;
        }
        if (!_started && !Start()) return;
        if (_complete) {
            ReachedEnd(true);
            return;
        }
        MoveTo(ElapsedTotal() + dt, true, true);
    } else {
        if (AtStart()) {
            ReachedStart(true);
            return;
        }
        MoveTo(std::max(0.0, ElapsedTotal() - dt), false, true);
    }
}

bool Tween::Start() {
    const uint32_t stamp = Root()->_stamp;
    // Set before any callback runs, so a control call made from OnStart doesn't start the tween a
    // second time.
    _started = true;
    Capture();
    // A tweener shows its start at once: a fixed start may differ from what the target shows.
    // (A sequence has nothing to show until its head moves: it enters its tweens in order then.)
    if (!IsSequence()) ShowStart();
    Fire(_onStart);
    return !Interrupted(stamp);
}

// Moves the head and returns false if a callback interrupted the move, in which case the caller
// must not touch the state further. With fire off, step and end callbacks are skipped, but
// OnUpdate still runs.
bool Tween::MoveTo(double target, bool forward, bool fire) {
    const uint32_t stamp = Root()->_stamp;
    if (!_started) {
        if (!forward) return true;  // nothing was ever shown, so nothing to take back
        if (!Start()) return false;
    }
    const double d = _duration;
    const int n = EffectiveLoops();

    // A zero-length tween has no positions to travel through, so the complete flag alone tells its
    // two ends apart, and moving to the end it already stands at does nothing.
    if (d <= 0) {
        if (forward == _complete) return true;
        _complete = forward;
        _loop = 0;
        _pos = 0;
        if (!Render(0, 0, forward, fire) || Interrupted(stamp)) return false;
        Fire(_onUpdate);
        if (Interrupted(stamp)) return false;
        if (forward)
            ReachedEnd(fire);
        else
            ReachedStart(fire);
        return true;
    }

    // With a loop of 2 seconds played 3 times, 5 gives loop 2 at 1, and 6 gives loop 2 at 2, since
    // the final end belongs to the last loop. A target of 4 gives loop 2 at 0 going forward but
    // loop 1 at 2 going backward.
    int toLoop;
    double toPos;
    if (!(target > 0)) {
        toLoop = 0;
        toPos = 0;
    } else if (n >= 0 && target >= d * n - kBoundarySlack * d) {
        toLoop = n - 1;
        toPos = d;
    } else {
        // The slack absorbs rounding: 0.3 / 0.1 comes out just below 3 and would otherwise fall
        // into loop 2. The clamp below then removes the tiny negative position. The cap keeps the
        // conversion to int in range.
        double k = std::floor(target / d + kBoundarySlack);
        k = std::min(k, static_cast<double>(std::numeric_limits<int>::max() / 2));
        toLoop = static_cast<int>(k);
        toPos = std::clamp(target - k * d, 0.0, d);
        // Going backward, a boundary is the end of the loop before it.
        if (!forward && toPos <= 0 && toLoop > 0) {
            --toLoop;
            toPos = d;
        }
    }
    if (toLoop == _loop && toPos == _pos) return true;
    // The real head movement decides the direction from here on, not the caller's flag.
    forward = toLoop > _loop || (toLoop == _loop && toPos > _pos);

    if (forward) {
        int crossed = 0;
        // Going from 0.8 to 2.3 with 1-second loops renders the ends of loops 0 and 1, firing
        // OnStepComplete after each, then renders loop 2 at 0.3 with a single OnUpdate. A silent
        // move enters the target loop directly.
        while (_loop < toLoop) {
            if (!fire || ++crossed > kMaxLoopsPerMove) {
                _loop = toLoop;
                _pos = 0;
                if (!BeginLoop(_loop, true) || Interrupted(stamp)) return false;
                break;
            }
            _pos = d;
            if (!Render(_loop, d, true, fire) || Interrupted(stamp)) return false;
            Fire(_onStepComplete);
            if (Interrupted(stamp)) return false;
            ++_loop;
            _pos = 0;
            if (!BeginLoop(_loop, true) || Interrupted(stamp)) return false;
        }
        _pos = toPos;
        if (!Render(_loop, toPos, true, fire) || Interrupted(stamp)) return false;
        Fire(_onUpdate);
        if (Interrupted(stamp)) return false;
        // The last loop's OnStepComplete comes from ReachedEnd, not from the loop above, so it
        // isn't fired twice.
        if (n >= 0 && _loop == n - 1 && _pos >= d) ReachedEnd(fire);
    } else {
        // Cleared first, so callbacks on the way back don't see the tween as complete.
        _complete = false;
        int crossed = 0;
        while (_loop > toLoop) {
            if (!fire || ++crossed > kMaxLoopsPerMove) {
                _loop = toLoop;
                _pos = d;
                if (!BeginLoop(_loop, false) || Interrupted(stamp)) return false;
                break;
            }
            _pos = 0;
            if (!Render(_loop, 0, false, fire) || Interrupted(stamp)) return false;
            Fire(_onStepComplete);
            if (Interrupted(stamp)) return false;
            --_loop;
            _pos = d;
            if (!BeginLoop(_loop, false) || Interrupted(stamp)) return false;
        }
        _pos = toPos;
        if (!Render(_loop, toPos, false, fire) || Interrupted(stamp)) return false;
        Fire(_onUpdate);
        if (Interrupted(stamp)) return false;
        if (_loop == 0 && _pos <= 0) ReachedStart(fire);
    }
    return true;
}

// Converts the sequence's time into this tween's by taking off the delay. With a delay of 1, a
// local time of 0.5 leaves an unstarted tween untouched but puts a started one back to its start.
bool Tween::SeekFromParent(double local, bool forward, bool fire) {
    if (_killed) return false;
    double e = local - _delay;
    if (e < 0) {
        if (!_started) return true;  // still inside its delay
        e = 0;
    }
    if (!_started && !forward) return true;
    return MoveTo(e, forward, fire);
}

void Tween::ReachedEnd(bool events) {
    _complete = true;
    if (!events) return;
    const uint32_t stamp = Root()->_stamp;
    // Stopped before the callbacks run, so that a Play call from one of them takes effect instead
    // of being ignored as already playing.
    if (!_parent) _playing = false;
    Fire(_onStepComplete);
    if (Interrupted(stamp)) return;
    Fire(_onComplete);
    if (Interrupted(stamp)) return;
    // Play doesn't change the stamp, so the play state is checked again here: a tween that a
    // callback set playing again must survive auto-kill.
    if (!_parent && _autoKill && _complete && !_playing) KillNow(true);
}

void Tween::ReachedStart(bool events) {
    _complete = false;
    if (!events) return;
    const uint32_t stamp = Root()->_stamp;
    if (!_parent) _playing = false;
    Fire(_onStepComplete);
    if (Interrupted(stamp)) return;
    Fire(_onRewind);
}

void Tween::JumpToStart() {
    if (!_started) return;
    // MoveTo returns early when the head doesn't change, so the start values have to be shown
    // directly here.
    if (AtStart())
        ShowStart();
    else
        MoveTo(0, false, false);
    _complete = false;
}

void Tween::ResetDelay(bool includeDelay) {
    _delayElapsed = 0;
    _delayDone = !includeDelay || _delay <= 0;
}

// The flag is set before OnKill runs, so a Kill from inside it does nothing, and the stamp bump
// stops moves in progress here and in nested tweens. Closures are left for the manager to release
// when it drops the tween.
void Tween::KillNow(bool notify) {
    if (_killed) return;
    _killed = true;
    _playing = false;
    ++_stamp;
    KillChildren();
    if (notify) Fire(_onKill);
}

// A zero-length tween counts as one loop even if set to loop forever, so it has an end and can
// complete.
int Tween::EffectiveLoops() const {
    return _duration <= 0 ? 1 : _loops;
}

double Tween::FullDuration() const {
    int n = EffectiveLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return _duration * n;
}

// An endless tween fills the time of one loop. A delay of 0.5 with three 2-second loops takes 6.5.
double Tween::SlotLength() const {
    return _delay + _duration * std::max(1, _loops);
}

}  // namespace Engine
