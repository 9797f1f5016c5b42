#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Patterns/StateMachine/StateMachine.h"

namespace QorFramework {

// The full-screen transition between scenes, on the root of the transition template. An animator
// among its children plays "FadeIn" to cover the screen while the next scene loads with its
// activation held back, and "FadeOut" to uncover it once the scene is active. The clips play at
// whatever speed makes them last the durations of QorFactory; the timing itself runs on delayed
// calls on unscaled time, so a missing clip changes nothing but the look.
//
// Idle -> FadeIn (Load) -> Loading (after fade-in plus load time; activation allowed) -> FadeOut
// (the new scene is active) -> Idle (after the fade-out). The object is active exactly while the
// state is not Idle.
class SceneLoader final : public MonoCached {
public:
    enum class State { Idle = 0, FadeIn = 1, Loading = 2, FadeOut = 3 };

    static constexpr std::string_view s_fadeIn = "FadeIn";
    static constexpr std::string_view s_fadeOut = "FadeOut";

    SceneLoader() = default;

    // Finds the animator, works out the clip speeds and builds the state machine (Idle). The
    // helper calls it on the object it makes; a loader placed in a scene gets it on its first Load.
    void Construct();
    // Ignored while a transition is under way.
    void Load(int sceneIndex);
    // Load with the build index of the active scene.
    void Reload();

    State state() const;
    float fadeInAnimSpeed() const { return _fadeInAnimSpeed; }
    float fadeOutAnimSpeed() const { return _fadeOutAnimSpeed; }
    int sceneIndex() const { return _sceneIndex; }
    // The load under way (null before the first); kept so a slow load can be watched.
    const std::shared_ptr<Engine::AsyncOperation>& sceneAsync() const { return _sceneAsync; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeIn_OnStart();
    void Loading_OnUpdate();
    void FadeOut_OnStart();
    void PlayClip(std::string_view clip, float speed, float duration);
    void KillTween();

    float _fadeInAnimSpeed = 0;
    float _fadeOutAnimSpeed = 0;
    int _sceneIndex = 0;
    std::shared_ptr<Engine::AsyncOperation> _sceneAsync;
    Engine::Ptr<Engine::Animator> _animator;
    StateMachine<State> _stateMachine;
    std::shared_ptr<Engine::Sequence> _tween;
    bool _constructed = false;
};

}  // namespace QorFramework
