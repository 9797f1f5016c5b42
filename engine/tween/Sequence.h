#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenSetters.h"

namespace Engine {

// A timeline: a flat list of placed items (start, length, kind: tween, callback or interval). A
// placed tween (or sequence) belongs to the sequence and is no longer updated on its own; it
// reads its start values when the play head first enters it. Build the timeline before it starts
// playing: placing items afterwards is ignored (and logged).
//
// Callbacks fire when the play head reaches or passes their time, in either direction; one the
// head lands on fires once, not again as it leaves (except after a jump, which fires nothing on
// the way). A callback sees every tween at the callback's own time. The ease of a sequence
// bends its whole timeline; unset, a sequence runs linearly.
class Sequence final : public TweenSetters<Sequence> {
public:
    explicit Sequence(Token token) : TweenSetters<Sequence>(token) {}
    ~Sequence() override;

    // After everything placed so far.
    std::shared_ptr<Sequence> Append(std::shared_ptr<Tween> tween);
    // At the start, moving everything else later by the tween's length.
    std::shared_ptr<Sequence> Prepend(std::shared_ptr<Tween> tween);
    // At the start of the tween placed last (0 when there is none); callbacks and intervals are
    // not tweens and do not count.
    std::shared_ptr<Sequence> Join(std::shared_ptr<Tween> tween);
    std::shared_ptr<Sequence> Insert(float time, std::shared_ptr<Tween> tween);
    std::shared_ptr<Sequence> AppendCallback(Callback fn);
    std::shared_ptr<Sequence> PrependCallback(Callback fn);
    std::shared_ptr<Sequence> InsertCallback(float time, Callback fn);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    std::shared_ptr<Sequence> PrependInterval(float seconds);

protected:
    void Capture() override;
    bool Render(int loop, double pos, bool forward, bool fire) override;
    bool BeginLoop(int loop, bool forward) override;
    void ShowStart() override;
    bool ChildrenAlive() const override;
    void KillChildren() override;
    void ReleaseClosures() override;
    Ease DefaultEase() const override { return Ease::Linear; }
    bool IsSequence() const override { return true; }
    double QuietAhead() const override;
    bool ChangesValues() const override;

private:
    enum class Kind { Tween, Callback, Interval };
    struct Item {
        Kind kind;
        double start;
        double length;
        int order;  // placement order, to break ties between items at one time
        std::shared_ptr<Tween> tween;
        Callback callback;
    };

    bool CanChange(const char* what) const;
    bool Adopt(const std::shared_ptr<Tween>& tween, const char* what);
    void Place(Kind kind, double start, double length, std::shared_ptr<Tween> tween, Callback fn,
               bool first = false);
    void Shift(double by);
    // Moves the inner head to `to`, firing the callbacks crossed when `fire`.
    bool Sweep(double to, bool forward, bool fire);
    // Brings the tweens among items [begin, end) that the sweep from `from` touches to time `t`.
    bool MoveTweens(size_t begin, size_t end, double from, double t, bool forward, bool fire, uint32_t stamp);

    std::vector<Item> _items;
    int _nextOrder = 0;
    int _firstOrder = 0;  // prepended items sort before everything at their time
    double _lastTweenStart = 0;
    double _head = 0;    // the inner play head, in seconds of the timeline
    bool _armed = true;  // callbacks at the head's own time have not fired yet
};

}  // namespace Engine
