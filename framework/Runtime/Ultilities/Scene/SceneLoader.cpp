/*
 * Runs a scene change as a small state machine: cover the screen, let the loaded scene activate,
 * uncover, then hide. Load enters the first state, delayed calls end the two fades, and Update
 * polls the load in between. One tween slot is shared by both fades, so each start kills what it
 * held before.
 */
#include "framework/Runtime/Ultilities/Scene/SceneLoader.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Core/QorFactory.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

void SceneLoader::Construct() {
    _animator = GetComponentInChildren<Engine::Animator>(true);
    _fadeInAnimSpeed = 0;
    _fadeOutAnimSpeed = 0;
    if (_animator) {
        const float fadeIn = QorFactory::sceneTransitionFadeInDuration();
        const float fadeOut = QorFactory::sceneTransitionFadeOutDuration();
        for (const Engine::AnimationClip* clip : _animator->clips()) {
            // A 1 second clip with a 0.5 second fade plays at speed 2. A fade of zero keeps speed
            // 0, which also avoids the division; PlayClip then jumps to the clip's end.
            if (clip->name == s_fadeIn && fadeIn > 0) _fadeInAnimSpeed = clip->length / fadeIn;
            if (clip->name == s_fadeOut && fadeOut > 0) _fadeOutAnimSpeed = clip->length / fadeOut;
        }
    } else {
        QOR_LOG_WARNING_T(SceneLoader,
                          "'" + gameObject()->name() + "' has no Animator; transitions are not shown");
    }

    // A delayed call left from an earlier setup would otherwise change the state of the new
    // machine.
    KillTween();
    _stateMachine = StateMachine<State>();
    _stateMachine.AddState(State::FadeIn, [this] { FadeIn_OnStart(); });
    _stateMachine.AddState(State::Loading, nullptr, [this] { Loading_OnUpdate(); });
    _stateMachine.AddState(State::FadeOut, [this] { FadeOut_OnStart(); });
    _stateMachine.AddState(State::Idle);
    _stateMachine.CurrentState(State::Idle);
    _constructed = true;
}

void SceneLoader::Load(int sceneIndex) {
    if (!_constructed) Construct();
    // A second request during a transition is dropped, not queued, and the scene index under way
    // stays as it is.
    if (_stateMachine.CurrentState() != State::Idle) return;
    // The object is hidden while idle, so it is activated before the fade-in plays a clip on it.
    gameObject()->SetActive(true);
    _sceneIndex = sceneIndex;
    _stateMachine.CurrentState(State::FadeIn);
}

void SceneLoader::Reload() {
    Engine::Scene* active = Engine::Runtime::Get().activeScene();
    // Without an active scene this falls back to build index 0.
    Load(active ? active->buildIndex() : 0);
}

SceneLoader::State SceneLoader::state() const {
    return _constructed ? _stateMachine.CurrentState() : State::Idle;
}

void SceneLoader::Start() {
    // Hidden until its first Load; one made by the helper is already loading by now and stays.
    if (state() == State::Idle) gameObject()->SetActive(false);
}

void SceneLoader::Update() {
    if (_constructed) _stateMachine.Update();
}

void SceneLoader::OnDestroy() {
    KillTween();
}

void SceneLoader::FadeIn_OnStart() {
    _sceneAsync = Engine::Runtime::Get().LoadSceneAsync(_sceneIndex);
    // Holding activation back keeps the new scene from appearing before the screen is covered.
    _sceneAsync->allowSceneActivation(false);
    PlayClip(s_fadeIn, _fadeInAnimSpeed, QorFactory::sceneTransitionFadeInDuration());
    KillTween();
    Engine::Ptr<SceneLoader> self(this);
    // With a fade-in of 0.5 and a load time of 1, activation is allowed after 1.5 seconds, even if
    // the load finished sooner.
    _tween = Engine::Tweens::DelayedCall(
        QorFactory::sceneTransitionFadeInDuration() + QorFactory::sceneTransitionLoadDuration(),
        [self] {
            // The loader may be gone when the call fires, so it is looked up again through the
            // pointer.
            SceneLoader* loader = self.get();
            if (!loader) return;
            loader->_stateMachine.CurrentState(State::Loading);
            if (loader->_sceneAsync) loader->_sceneAsync->allowSceneActivation(true);
        },
        true);
}

void SceneLoader::Loading_OnUpdate() {
    // A load slower than the configured time keeps the screen covered here until it is done.
    if (_sceneAsync && _sceneAsync->isDone()) _stateMachine.CurrentState(State::FadeOut);
}

void SceneLoader::FadeOut_OnStart() {
    PlayClip(s_fadeOut, _fadeOutAnimSpeed, QorFactory::sceneTransitionFadeOutDuration());
    KillTween();
    Engine::Ptr<SceneLoader> self(this);
    _tween = Engine::Tweens::DelayedCall(
        QorFactory::sceneTransitionFadeOutDuration(),
        [self] {
            SceneLoader* loader = self.get();
            if (!loader) return;
            // Back to Idle, so the next Load is accepted.
            loader->_stateMachine.CurrentState(State::Idle);
            loader->gameObject()->SetActive(false);
        },
        true);
}

void SceneLoader::PlayClip(std::string_view clip, float speed, float duration) {
    Engine::Animator* animator = _animator.get();
    if (!animator || !animator->HasState(std::string(clip))) return;
    animator->speed(speed);
    // A transition configured to take no time shows the clip's last pose at once.
    animator->Play(std::string(clip), duration > 0 ? 0.0f : 1.0f);
}

void SceneLoader::KillTween() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

}  // namespace QorFramework
