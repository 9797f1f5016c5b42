/*
 * Moves one named state forward per frame and passes its normalized time to the clip's sample
 * function, which applies the pose. Play selects the state, records the frame and samples at once;
 * Update adds time from the next frame on, wraps looping clips and finishes the others. The
 * current state is kept as an index, -1 before any Play, because adding states can move the
 * vector's elements.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

void Animator::AddClip(AnimationClip clip) {
    // Copied first: within one call the clip could be moved from before its name is read.
    std::string name = clip.name;
    AddState(std::move(name), std::move(clip));
}

void Animator::AddState(std::string stateName, AnimationClip clip) {
    for (State& s : _states)
        if (s.name == stateName) {
            // Replaced in place, so indices hold and a playing state goes on with the new clip
            // from the same normalized time.
            s.clip = std::move(clip);
            return;
        }
    _states.push_back({std::move(stateName), std::move(clip)});
}

bool Animator::HasState(const std::string& stateName) const {
    return Find(stateName) != nullptr;
}

std::vector<const AnimationClip*> Animator::clips() const {
    std::vector<const AnimationClip*> out;
    for (const State& s : _states) out.push_back(&s.clip);
    return out;
}

float Animator::GetClipLength(const std::string& clipName) const {
    for (const State& s : _states)
        if (s.clip.name == clipName) return s.clip.length;
    return 0;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const State* state = Find(stateName);
    if (!state) {
        Log::Warning("Animator '" + name() + "': no state '" + stateName + "'");
        return;
    }
    _current = static_cast<int>(state - _states.data());
    _normalizedTime = normalizedTime;
    _playing = true;
    _playFrame = Time::frameCount();
    Redraw::Mark();
    Sample(_normalizedTime);
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string none;
    return _current >= 0 ? _states[static_cast<size_t>(_current)].name : none;
}

void Animator::Update() {
    // A state started this frame counts its time from the next one, wherever Play was called.
    if (!_playing || _current < 0) return;
    // Its pose may change anything; the frames go on while it plays.
    Redraw::Mark();
    if (_playFrame == Time::frameCount()) return;
    const AnimationClip& clip = _states[static_cast<size_t>(_current)].clip;
    const float dt =
        _updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // At speed 2, a 0.5 s clip gains 0.064 in a 0.016 s frame. A clip without length jumps
    // straight to its end.
    if (clip.length > 0)
        _normalizedTime += dt * _speed / clip.length;
    else
        _normalizedTime = _speed < 0 ? 0.0f : 1.0f;

    // Backwards the end is 0, so such a run should be started with Play(name, 1); from 0 it
    // finishes on its first step.
    const bool ended = _speed < 0 ? _normalizedTime <= 0 : _normalizedTime >= 1;
    if (clip.loop && clip.length > 0) {
        // Only the sampled value wraps: 2.25 samples 0.25, and -0.25 samples 0.75, so loops also
        // run backwards.
        Sample(_normalizedTime - std::floor(_normalizedTime));
        return;
    }
    if (!ended) {
        Sample(_normalizedTime);
        return;
    }
    _normalizedTime = _speed < 0 ? 0.0f : 1.0f;
    _playing = false;
    Sample(_normalizedTime);
    // Copied, since a handler may add states and move the stored name. Playing is already off, so
    // a handler can call Play again.
    const std::string finished = _states[static_cast<size_t>(_current)].name;
    stateFinished.Raise(finished);
}

const Animator::State* Animator::Find(const std::string& stateName) const {
    for (const State& s : _states)
        if (s.name == stateName) return &s;
    return nullptr;
}

void Animator::Sample(float normalizedTime) const {
    // A copy: the pose may add states, which would move the one being sampled.
    auto sample = _states[static_cast<size_t>(_current)].clip.sample;
    if (sample) Runtime::Guard("animation sample", [&] { sample(normalizedTime); });
}

}  // namespace Engine
