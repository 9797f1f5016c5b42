#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

class Object;
class Tween;

// Owns and advances the running tweens: Update() the normal ones, LateUpdate() the late ones,
// FixedStep() the fixed ones, each on Time::deltaTime() (or the unscaled time for independent
// tweens) times the global tween time scale. The engine's owner adds it with
// runtime.AddSubsystem<TweenManager>(); the Tweens façade finds it through Instance().
//
// A tween measures its time from its creation: one made during a frame (in Update, a pointer
// handler, a callback of a pass) first advances on the next frame's pass of its kind, so
// DelayedCall(0.25) made in a frame of 1/64 s fires 16 frames later. Killing tweens (the one being updated, others,
// all) from inside callbacks is safe: killed tweens are only flagged during a pass and dropped
// after it.
class TweenManager final : public Subsystem {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    // Kills what is left without callbacks: the objects those would touch are gone by now.
    ~TweenManager() override;

    // The manager of the running engine, or null.
    static TweenManager* Instance() { return s_instance; }
    // The default ease of the running manager (OutQuad without one).
    static Ease CurrentDefaultEase();

    void FixedStep() override;
    void Update() override;
    void LateUpdate() override;
    // Until the first running tween has something to do, in real seconds.
    double QuietFor() const override;

    // Takes a new top-level tween; it joins the next pass.
    void Add(std::shared_ptr<Tween> tween);
    // Kills the top-level tweens whose target is `target` (tweens inside sequences are the
    // sequence's). Returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Live top-level tweens.
    int activeCount() const;

    Ease defaultEase() const { return _defaultEase; }
    // Unset reads as OutQuad.
    void defaultEase(Ease ease) { _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
    bool autoPlay() const { return _autoPlay; }
    void autoPlay(bool value) { _autoPlay = value; }
    bool autoKill() const { return _autoKill; }
    void autoKill(bool value) { _autoKill = value; }
    // Multiplies the time of every tween, on top of the game's time scale.
    float timeScale() const { return _timeScale; }
    void timeScale(float value);

private:
    void RunPass(UpdateType type, double scaled, double unscaled);
    void MergePending();
    void Sweep();
    bool MadeDuringThisStep(const Tween& t, UpdateType type) const;
    template <class Fn>
    int KillWhere(Fn&& match, bool complete);

    static inline TweenManager* s_instance = nullptr;

    std::vector<std::shared_ptr<Tween>> _tweens;
    std::vector<std::shared_ptr<Tween>> _pending;
    int _passDepth = 0;
    uint64_t _fixedPasses = 0;
    Ease _defaultEase = Ease::OutQuad;
    bool _autoPlay = true;
    bool _autoKill = true;
    float _timeScale = 1;
};

}  // namespace Engine
