/*
 * Keeps a flat list of placed items and moves a play head over it, taking the child tweens along.
 * The building calls pass CanChange, and for tweens Adopt, before Place adds the item and
 * stretches the duration. Capture then sorts the list, an order that Sweep and MoveTweens depend
 * on. During play, Render and BeginLoop turn a loop position into a head position for Sweep, which
 * halts at the callbacks it has to fire while MoveTweens seeks the children. A false result means
 * the move was cut short, and it is passed straight up.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<Sequence> Sequence::Append(std::shared_ptr<Tween> tween) {
    if (!CanChange("Append") || !Adopt(tween, "Append")) return Me();
    double at = _duration;
    // Read after Adopt, which may change the loops and the speed setting, and before the pointer
    // is moved away.
    double length = tween->SlotLength();
    Place(Kind::Tween, at, length, std::move(tween), nullptr);
    _lastTweenStart = at;
    return Me();
}

std::shared_ptr<Sequence> Sequence::Prepend(std::shared_ptr<Tween> tween) {
    if (!CanChange("Prepend") || !Adopt(tween, "Prepend")) return Me();
    double length = tween->SlotLength();
    // Shifts before placing, or the new item would move too. With a length of 1.5, items at 0 and
    // 2 go to 1.5 and 3.5.
    Shift(length);
    Place(Kind::Tween, 0, length, std::move(tween), nullptr, true);
    _lastTweenStart = 0;
    return Me();
}

std::shared_ptr<Sequence> Sequence::Join(std::shared_ptr<Tween> tween) {
    if (!CanChange("Join") || !Adopt(tween, "Join")) return Me();
    double length = tween->SlotLength();
    // The last tween start is left alone, so several joins in a row line up at the same time.
    Place(Kind::Tween, _lastTweenStart, length, std::move(tween), nullptr);
    return Me();
}

std::shared_ptr<Sequence> Sequence::Insert(float time, std::shared_ptr<Tween> tween) {
    if (!CanChange("Insert") || !Adopt(tween, "Insert")) return Me();
    // Written as a negation so that NaN also ends up at 0.
    if (!(time >= 0)) {
        Log::Warning("tween: Insert at a negative time places at 0");
        time = 0;
    }
    double length = tween->SlotLength();
    Place(Kind::Tween, time, length, std::move(tween), nullptr);
    _lastTweenStart = time;
    return Me();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Callback fn) {
    if (!CanChange("AppendCallback")) return Me();
    if (!fn) {
        Log::Warning("tween: AppendCallback without a callback is ignored");
        return Me();
    }
    Place(Kind::Callback, _duration, 0, nullptr, std::move(fn));
    return Me();
}

std::shared_ptr<Sequence> Sequence::PrependCallback(Callback fn) {
    if (!CanChange("PrependCallback")) return Me();
    if (!fn) {
        Log::Warning("tween: PrependCallback without a callback is ignored");
        return Me();
    }
    // Nothing is shifted for a callback, as it takes no time; its place ahead of other items at 0
    // comes from the order number alone.
    Place(Kind::Callback, 0, 0, nullptr, std::move(fn), true);
    return Me();
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float time, Callback fn) {
    if (!CanChange("InsertCallback")) return Me();
    if (!fn) {
        Log::Warning("tween: InsertCallback without a callback is ignored");
        return Me();
    }
    if (!(time >= 0)) {
        Log::Warning("tween: InsertCallback at a negative time places at 0");
        time = 0;
    }
    Place(Kind::Callback, time, 0, nullptr, std::move(fn));
    return Me();
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    if (!CanChange("AppendInterval")) return Me();
    if (!(seconds >= 0)) {
        Log::Warning("tween: a negative interval is ignored");
        return Me();
    }
    Place(Kind::Interval, _duration, seconds, nullptr, nullptr);
    return Me();
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
    if (!CanChange("PrependInterval")) return Me();
    if (!(seconds >= 0)) {
        Log::Warning("tween: a negative interval is ignored");
        return Me();
    }
    Shift(seconds);
    Place(Kind::Interval, 0, seconds, nullptr, nullptr, true);
    return Me();
}

// A killed sequence refuses silently; one that has started refuses with a warning.
bool Sequence::CanChange(const char* what) const {
    if (_killed) return false;
    if (_started || _ranStandalone) {
        Log::Warning(std::string("tween: ") + what + " on a sequence that has started is ignored");
        return false;
    }
    return true;
}

// Checks everything before changing anything, so a refused tween stays as it was. The null test
// comes first because the later ones read the tween. The walk up the parents can only match the
// outermost sequence, as a tween with a parent is refused earlier; without it a sequence could own
// itself through its items.
bool Sequence::Adopt(const std::shared_ptr<Tween>& tween, const char* what) {
    const char* problem = nullptr;
    if (!tween)
        problem = "no tween";
    else if (tween->_killed)
        problem = "a killed tween";
    else if (tween->_parent)
        problem = "a tween already in a sequence";
    else if (tween->_started || tween->_ranStandalone)
        problem = "a tween that already runs on its own";
    else
        for (const Tween* t = this; t; t = t->_parent)
            if (t == tween.get()) problem = "a sequence into itself";
    if (problem) {
        Log::Warning(std::string("tween: ") + what + " of " + problem + " is ignored");
        return false;
    }
    // An endless child would have no finite length to place on the timeline.
    if (tween->_loops < 0) {
        Log::Warning("tween: endless loops inside a sequence play once");
        tween->_loops = 1;
    }
    if (tween->_speedBased) {
        Log::Warning("tween: a speed-based tween inside a sequence takes its duration as seconds");
        tween->_speedBased = false;
    }
    tween->_parent = this;
    // The sequence drives it from now on; it has no play state of its own.
    tween->_playing = false;
    tween->_playNotifyPending = false;
    return true;
}

void Sequence::Place(Kind kind, double start, double length, std::shared_ptr<Tween> tween, Callback fn,
                     bool first) {
    // Appended items count 0, 1, 2 and prepended ones -1, -2, so at equal times the latest
    // prepended comes first.
    int order = first ? --_firstOrder : _nextOrder++;
    _items.push_back(Item{kind, start, length, order, std::move(tween), std::move(fn)});
    // A joined or inserted item may end before the current end: one at 1 with length 1 leaves a
    // duration of 3 unchanged.
    _duration = std::max(_duration, start + length);
}

void Sequence::Shift(double by) {
    for (Item& item : _items) item.start += by;
    _lastTweenStart += by;
    _duration += by;
}

void Sequence::Capture() {
    // std::sort does not keep equal elements in order, so the order number has to settle ties.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        return a.start != b.start ? a.start < b.start : a.order < b.order;
    });
}

bool Sequence::Render(int loop, double pos, bool forward, bool fire) {
    const double d = _duration;
    const bool odd = _loopType == LoopType::Yoyo && (loop & 1);
    const Ease ease = ResolvedEase();
    double inner;
    if (d <= 0) {
        inner = 0;
    } else if (ease == Ease::Linear) {
        // Linear skips EvaluateEase and its narrowing to float, so the head keeps its double
        // precision.
        inner = odd ? d - pos : pos;
    } else {
        double f = odd ? 1 - pos / d : pos / d;
        // An overshooting ease is held inside the timeline here.
        inner =
            std::clamp(static_cast<double>(EvaluateEase(ease, static_cast<float>(f), _shape)) * d, 0.0, d);
    }
    // The direction comes from how the head really moves, since an ease can run backwards while
    // time goes forwards. If the head stands still, the outer direction decides, flipped on odd
    // Yoyo loops.
    bool innerForward = inner > _head || (inner == _head && forward != odd);
    return Sweep(inner, innerForward, fire);
}

double Sequence::QuietAhead() const {
    // Only a plain timeline played once sleeps through its intervals (a delayed call, say).
    if (EffectiveLoops() != 1 || ResolvedEase() != Ease::Linear) return 0;
    // With the head at 0.5, a callback at 2 and a duration of 3, the result is 1.5.
    double next = _duration - _head;  // the end completes it
    for (const Item& item : _items) {
        if (item.kind == Kind::Interval) continue;
        if (item.start > _head) {
            next = std::min(next, item.start - _head);
        } else if (item.start == _head) {
            // A tween starting right at the head has work to do now; a callback there only if it
            // has not fired yet.
            if (item.kind == Kind::Tween || _armed) return 0;
        } else if (item.kind == Kind::Tween && item.start + item.length > _head) {
            return 0;  // playing now
        }
    }
    return next;
}

bool Sequence::ChangesValues() const {
    for (const Item& item : _items)
        if (item.kind == Kind::Tween && item.start <= _head &&
            (_head < item.start + item.length || item.start == _head))
            return true;
    return false;
}

// A Yoyo loop begins where the last one ended, so no jump is needed. Other loops jump silently,
// which arms the callbacks at the new head so they can fire again in the coming loop.
bool Sequence::BeginLoop(int /*loop*/, bool forward) {
    if (_loopType == LoopType::Yoyo) return true;
    // Restart (and Incremental, which a timeline cannot add up) jumps to the other end.
    return Sweep(forward ? 0 : _duration, !forward, false);
}

bool Sequence::Sweep(double to, bool forward, bool fire) {
    // Taken before any child or callback runs, to be compared after each of them.
    const uint32_t stamp = Root()->_stamp;
    const double from = _head;
    const size_t count = _items.size();
    if (forward) {
        for (size_t j = 0; fire && j < count; ++j) {
            const Item& item = _items[j];
            if (item.start > to) break;
            if (item.kind != Kind::Callback) continue;
            const double c = item.start;
            // A callback at the old head position fires only if the head got there without firing
            // it.
            if (c < from || (c == from && !_armed)) continue;
            // Only items sorted before the callback move first; a tween placed after it at the
            // same time waits for a later move.
            if (!MoveTweens(0, j, from, c, true, true, stamp)) return false;
            // The head is set before the call, so the callback finds the sequence at its own time.
            // After an interruption nothing more is written here.
            _head = c;
            Fire(item.callback);
            if (Interrupted(stamp)) return false;
        }
        if (!MoveTweens(0, count, from, to, true, fire, stamp)) return false;
    } else {
        // A silent sweep skips this loop, as `fire` is tested first. The index is compared before
        // it is decremented, so it never wraps inside the body.
        for (size_t j = count; fire && j-- > 0;) {
            const Item& item = _items[j];
            if (item.kind != Kind::Callback) continue;
            const double c = item.start;
            if (c > from || (c == from && !_armed)) continue;
            if (c < to) break;
            // Tweens placed after the callback at its own time go back before it runs.
            size_t tiesBefore = j;
            while (tiesBefore > 0 && _items[tiesBefore - 1].start == c) --tiesBefore;
            if (!MoveTweens(j + 1, count, from, c, false, true, stamp)) return false;
            if (!MoveTweens(0, tiesBefore, from, c, false, true, stamp)) return false;
            _head = c;
            Fire(item.callback);
            if (Interrupted(stamp)) return false;
        }
        if (!MoveTweens(0, count, from, to, false, fire, stamp)) return false;
    }
    _head = to;
    // A silent jump to 2 leaves a callback at 2 armed, and it fires when play goes on; a sweep
    // that fires has already run it.
    _armed = !fire;
    return true;
}

bool Sequence::MoveTweens(size_t begin, size_t end, double from, double t, bool forward, bool fire,
                          uint32_t stamp) {
    if (forward) {
        for (size_t k = begin; k < end; ++k) {
            const Item& item = _items[k];
            if (item.start > t) break;
            // A tween that ended exactly at the old head is still visited.
            if (item.kind != Kind::Tween || item.start + item.length < from) continue;
            if (!item.tween->SeekFromParent(t - item.start, true, fire) || Interrupted(stamp)) return false;
        }
    } else {
        // Goes through the items in reverse, so of several tweens on one value the earliest writes
        // last and its start value remains.
        for (size_t k = end; k-- > begin;) {
            const Item& item = _items[k];
            // This cannot stop early: items starting after the old head come first, and end times
            // are not sorted. The time handed down can be negative: going from 3 to 1 gives -1 to
            // a tween placed at 2.
            if (item.kind != Kind::Tween || item.start > from || item.start + item.length < t) continue;
            if (!item.tween->SeekFromParent(t - item.start, false, fire) || Interrupted(stamp)) return false;
        }
    }
    return true;
}

void Sequence::ShowStart() {
    // Children that have not started are passed over, as they have no start values read yet.
    for (size_t k = _items.size(); k-- > 0;)
        if (_items[k].tween && _items[k].tween->_started) _items[k].tween->ShowStart();
}

// One child without its targets is enough to make the whole sequence count as not alive; an empty
// one counts as alive.
bool Sequence::ChildrenAlive() const {
    for (const Item& item : _items)
        if (item.tween && !item.tween->TargetsAlive()) return false;
    return true;
}

void Sequence::KillChildren() {
    for (Item& item : _items)
        if (item.tween) item.tween->KillNow(false);
}

void Sequence::ReleaseClosures() {
    Tween::ReleaseClosures();
    for (Item& item : _items) {
        if (!item.tween) continue;
        item.tween->ReleaseClosures();
        // A caller may still hold the child's handle; it must not point at a freed sequence.
        item.tween->_parent = nullptr;
    }
    _items.clear();
}

// Detaches children that outlive the sequence through handles held elsewhere. After
// ReleaseClosures the list is empty and nothing is left to do.
Sequence::~Sequence() {
    for (Item& item : _items)
        if (item.tween) item.tween->_parent = nullptr;
}

}  // namespace Engine
