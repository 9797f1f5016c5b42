#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays named states, each an AnimationClip. One state plays at a time; Play switches at once
// and applies the state's pose for the given point. A state that does not loop stops on its
// last pose, reports IsPlaying() false and raises stateFinished with its name.
class Animator : public Behaviour {
public:
    // A state named after the clip.
    void AddClip(AnimationClip clip);
    // A state with a name of its own; adding a name again replaces that state.
    void AddState(std::string stateName, AnimationClip clip);
    bool HasState(const std::string& stateName) const;
    // The clips of every state, in the order added.
    std::vector<const AnimationClip*> clips() const;
    // Length of the first clip with exactly this name; 0 when there is none.
    float GetClipLength(const std::string& clipName) const;

    // Starts a state at a normalized time (0 the start, 1 the end). An unknown name is logged
    // and changes nothing.
    void Play(const std::string& stateName, float normalizedTime = 0);
    // The state playing or last played; "" before any.
    const std::string& GetCurrentStateName() const;
    // Progress through the current state: 0..1, and past 1 for the passes of a looping state.
    float normalizedTime() const { return _normalizedTime; }
    bool IsPlaying() const { return _playing; }

    float speed() const { return _speed; }
    void speed(float value) { _speed = value; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void updateMode(AnimatorUpdateMode value) { _updateMode = value; }

    Event<std::string> stateFinished;

protected:
    void Update() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
    };

    const State* Find(const std::string& stateName) const;
    void Sample(float normalizedTime) const;

    std::vector<State> _states;
    int _current = -1;
    float _normalizedTime = 0;
    bool _playing = false;
    int _playFrame = -1;
    float _speed = 1;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
};

}  // namespace Engine
