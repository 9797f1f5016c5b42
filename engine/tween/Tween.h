#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ptr.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

class GameObject;
class Object;

// A timed change, as a pure function of its own elapsed time: the play head (loop, position in the
// loop) decides every value, so seeking, rewinding and playing backwards are the same move.
//
// Handles. Tweens live in std::shared_ptr; the TweenManager owns the running ones and a sequence
// owns the tweens placed in it. Callers keep the handle in a field and kill it before replacing
// it. A handle never dangles: on a killed tween every control call is a no-op and IsActive() is
// false. Setters return the same handle, typed, so they chain.
//
// Ends. Playing forward to the end of the last loop completes the tween: OnStepComplete, then
// OnComplete, then (auto-kill, the default) it is killed and OnKill runs. Playing backwards to the
// start fires OnStepComplete and OnRewind and the tween waits there, paused; it is never killed
// for that. A play request toward the end a tween already stands at (PlayForward on a completed
// tween, PlayBackwards on one at its start) reaches that end again on the next update, with the
// same callbacks, so a caller waiting for "shown" or "hidden" is always told.
//
// Kill stops where the tween stands, runs OnKill and no completion; Complete jumps to the end
// and runs the end callbacks. A tween whose target or link has been destroyed is killed on its
// next update, or by the next control call, and then runs no callback at all: its owners are
// likely gone with the target.
//
// Callbacks set with On* replace the previous one of the same kind. OnStart runs once, when the
// tween first starts (after its delay; the start values are read then); OnPlay each time it
// goes from paused to playing (for a new tween, at its first update); OnUpdate after every change
// of the values; OnStepComplete at the end of every loop in the direction of play.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    // Settings. Ease, shape and loops of a tween inside a sequence apply within its slot; its time
    // scale, update kind and auto-kill do not (the sequence's apply).
    std::shared_ptr<Tween> SetEase(Ease ease);
    // The overshoot of the Back curves, or the amplitude of the Elastic ones.
    std::shared_ptr<Tween> SetEase(Ease ease, float overshootOrAmplitude);
    std::shared_ptr<Tween> SetEase(Ease ease, float amplitude, float period);
    // 0 and 1 both play once; -1 loops forever.
    std::shared_ptr<Tween> SetLoops(int loops, LoopType type = LoopType::Restart);
    std::shared_ptr<Tween> SetDelay(float seconds);
    std::shared_ptr<Tween> SetUpdate(UpdateType type, bool independent = false);
    // Independent tweens run on unscaled time: they go on while Time::timeScale() is 0.
    std::shared_ptr<Tween> SetUpdate(bool independent);
    std::shared_ptr<Tween> SetAutoKill(bool autoKill = true);
    std::shared_ptr<Tween> SetTimeScale(float scale);
    std::shared_ptr<Tween> SetTarget(Object* target);
    std::shared_ptr<Tween> SetLink(GameObject* link);
    // Tweener settings, read when the tween starts: the end value is start + the given value;
    // values round to whole numbers; the duration given is a speed in units per second.
    std::shared_ptr<Tween> SetRelative(bool relative = true);
    std::shared_ptr<Tween> SetSnapping(bool snapping = true);
    std::shared_ptr<Tween> SetSpeedBased(bool speedBased = true);

    std::shared_ptr<Tween> OnStart(Callback fn);
    std::shared_ptr<Tween> OnPlay(Callback fn);
    std::shared_ptr<Tween> OnPause(Callback fn);
    std::shared_ptr<Tween> OnUpdate(Callback fn);
    std::shared_ptr<Tween> OnStepComplete(Callback fn);
    std::shared_ptr<Tween> OnComplete(Callback fn);
    std::shared_ptr<Tween> OnRewind(Callback fn);
    std::shared_ptr<Tween> OnKill(Callback fn);

    // Control. Each is a no-op on a killed tween, and on a tween inside a sequence (control the
    // sequence instead). Jumps (Restart, Rewind, Goto, Complete) run none of the callbacks placed
    // in a sequence between where the head was and where it lands.
    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    // Turns the direction of play around, keeping the play state.
    void Flip();
    // Back to the start (values too) and plays forward; the delay plays again with includeDelay.
    void Restart(bool includeDelay = true);
    // Back to the start and paused; OnRewind runs if the head moved.
    void Rewind(bool includeDelay = true);
    // To the end and the end callbacks; an endless tween has no end and ignores it. With
    // withCallbacks, a sequence also fires the callbacks it passes on the way.
    void Complete(bool withCallbacks = false);
    void Kill(bool complete = false);
    // To `time` seconds (loops included, delay excluded), then plays or pauses.
    void Goto(float time, bool andPlay = false);

    // Seconds of update time (what the manager hands it, before this tween's own time scale)
    // during which updating it would change no value and fire nothing: 0 when the next update
    // does something, infinity while it is paused or dead. The frame loop sleeps on it.
    double QuietFor() const;
    // Playing past its delay with values to change: what the frame shows moves with it.
    bool Animating() const { return !_killed && _playing && _delayDone && ChangesValues(); }

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing; }
    bool IsComplete() const { return !_killed && _complete; }
    bool IsBackwards() const { return _backwards; }
    bool IsStarted() const { return _started; }
    bool IsNested() const { return _parent != nullptr; }
    float Elapsed(bool includeLoops = true) const;
    // Infinity for an endless tween with includeLoops. A speed-based tween knows its duration
    // once it has started.
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;

    Ease ease() const { return _ease; }
    const EaseShape& easeShape() const { return _shape; }
    int loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }
    float delay() const { return _delay; }
    UpdateType updateType() const { return _updateType; }
    bool isIndependentUpdate() const { return _independent; }
    bool autoKill() const { return _autoKill; }
    float timeScale() const { return _timeScale; }
    bool isRelative() const { return _relative; }
    bool isSnapping() const { return _snapping; }
    bool isSpeedBased() const { return _speedBased; }
    // The target or link while it is alive, else null.
    Object* target() const { return _target.get(); }
    GameObject* link() const;

protected:
    // Only the library makes tweens, always inside a shared_ptr.
    class Token {
        Token() = default;
        friend class Tweens;
        friend class Sequence;
    };

    explicit Tween(Token) {}

    // The first start: tweeners read their start values here.
    virtual void Capture() {}
    // Shows the values at `pos` seconds into `loop`, coming from the current head. Returns false
    // when a callback on the way killed the tween or moved its head.
    virtual bool Render(int loop, double pos, bool forward, bool fire) = 0;
    // The head entered `loop` across a loop boundary (at its start going forward, at its end
    // going backward).
    virtual bool BeginLoop(int /*loop*/, bool /*forward*/) { return true; }
    // Shows the start values again (someone else may have changed them while the head stood there).
    virtual void ShowStart() = 0;
    virtual bool ChildrenAlive() const { return true; }
    virtual void KillChildren() {}
    // Drops the closures once the tween is dead, so captured objects and cycles are freed.
    virtual void ReleaseClosures();
    virtual Ease DefaultEase() const = 0;
    virtual bool IsSequence() const { return false; }
    // QuietFor once started and moving forward, in seconds of the tween's own time: a tweener
    // changes its values on every update.
    virtual double QuietAhead() const { return 0; }
    // Whether the play head stands where values change: always for a tweener.
    virtual bool ChangesValues() const { return true; }

    Ease ResolvedEase() const { return _ease == Ease::Unset ? DefaultEase() : _ease; }
    // The target, the link and (for a sequence) those of every tween inside are alive.
    bool TargetsAlive() const;
    Tween* Root();
    // A callback killed the tween, or moved the head of the tween at the top.
    bool Interrupted(uint32_t rootStamp);
    void Fire(const Callback& callback);

    double _duration = 0;  // one loop; a speed while a speed-based tween has not started
    Ease _ease = Ease::Unset;
    EaseShape _shape;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    float _delay = 0;
    bool _relative = false;
    bool _snapping = false;
    bool _speedBased = false;
    bool _started = false;
    bool _killed = false;
    Tween* _parent = nullptr;  // the sequence that holds this tween

private:
    friend class Sequence;
    friend class TweenManager;
    friend class Tweens;

    bool Controllable() const;
    // Kills silently when the target or link died; true while they live.
    bool EnsureTargetsAlive();
    void ManagerUpdate(double dt);
    bool Start();
    bool MoveTo(double elapsed, bool forward, bool fire);
    bool SeekFromParent(double local, bool forward, bool fire);
    void ReachedEnd(bool events);
    void ReachedStart(bool events);
    void JumpToStart();
    void ResetDelay(bool includeDelay);
    void KillNow(bool notify);
    int EffectiveLoops() const;
    double FullDuration() const;
    // The time the tween fills in a sequence.
    double SlotLength() const;
    double ElapsedTotal() const { return _loop * _duration + _pos; }
    bool AtStart() const { return _loop == 0 && _pos <= 0 && !_complete; }

    Ptr<Object> _target;
    Ptr<GameObject> _link;
    UpdateType _updateType = UpdateType::Normal;
    bool _independent = false;
    bool _autoKill = true;
    float _timeScale = 1;

    int _loop = 0;
    double _pos = 0;
    double _delayElapsed = 0;
    bool _delayDone = true;
    bool _playing = false;
    bool _playNotifyPending = false;
    bool _backwards = false;
    bool _complete = false;
    bool _ranStandalone = false;  // the manager has updated it
    uint32_t _stamp = 0;          // bumps whenever a call moves the head or kills
    // Where it was made: a tween first advances on a pass after its creation, never on the one
    // whose frame time had already begun when it was made.
    uint64_t _bornFrame = 0;      // the runtime's frame serial, 0 when made between frames
    uint64_t _bornFixedPass = 0;  // fixed passes the manager had run
    bool _bornInFixedStep = false;

    Callback _onStart, _onPlay, _onPause, _onUpdate, _onStepComplete, _onComplete, _onRewind, _onKill;
};

}  // namespace Engine
