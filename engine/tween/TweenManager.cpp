#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace Engine {

TweenManager::TweenManager() {
    if (s_instance)
        Log::Warning("tween: a second TweenManager was made; tweens keep going to the first");
    else
        s_instance = this;
}

TweenManager::~TweenManager() {
    for (auto* list : {&_tweens, &_pending}) {
        for (auto& t : *list) {
            t->KillNow(false);
            t->ReleaseClosures();
        }
        list->clear();
    }
    if (s_instance == this) s_instance = nullptr;
}

Ease TweenManager::CurrentDefaultEase() {
    return s_instance ? s_instance->_defaultEase : Ease::OutQuad;
}

void TweenManager::timeScale(float value) {
    if (!(value >= 0)) {
        Log::Warning("tween: a negative global time scale reads as 0");
        value = 0;
    }
    _timeScale = value;
}

void TweenManager::FixedStep() {
    double fixed = Time::fixedDeltaTime();
    double scale = Time::timeScale();
    // An independent fixed tween moves by the real time one fixed step stands for.
    double real = scale > 0 ? std::min(fixed / scale, static_cast<double>(Time::maximumDeltaTime())) : 0.0;
    RunPass(UpdateType::Fixed, fixed, real);
    ++_fixedPasses;
}

void TweenManager::Update() {
    RunPass(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::LateUpdate() {
    RunPass(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime());
}

double TweenManager::QuietFor() const {
    for (const auto& t : _pending)
        if (!t->_killed && !t->_parent) return 0;
    double quiet = Subsystem::QuietFor();
    for (const auto& t : _tweens) {
        if (t->_killed || t->_parent) continue;
        double own = t->QuietFor();
        if (own <= 0) return 0;
        double scale = _timeScale * (t->_independent ? 1.0 : static_cast<double>(Time::timeScale()));
        if (scale > 0) quiet = std::min(quiet, own / scale);
    }
    return quiet;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    const Runtime* runtime = Runtime::TryGet();
    tween->_bornFrame = runtime && runtime->inFrame() ? runtime->frameSerial() : 0;
    tween->_bornFixedPass = _fixedPasses;
    tween->_bornInFixedStep = Time::inFixedTimeStep();
    _pending.push_back(std::move(tween));
}

bool TweenManager::MadeDuringThisStep(const Tween& t, UpdateType type) const {
    const Runtime* runtime = Runtime::TryGet();
    if (t._bornFrame == 0 || !runtime || t._bornFrame != runtime->frameSerial()) return false;
    // Fixed steps stand for their own slices of time: one made in an earlier step of this frame
    // takes part in the later ones.
    if (type == UpdateType::Fixed && t._bornInFixedStep) return t._bornFixedPass == _fixedPasses;
    return true;
}

void TweenManager::RunPass(UpdateType type, double scaled, double unscaled) {
    if (_passDepth == 0) MergePending();
    ++_passDepth;
    // New tweens go to _pending, so this list keeps its size and order during the pass.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (t->_killed || t->_parent || t->_updateType != type) continue;
        // The pass's time began before the tween was made; its time starts with the next pass.
        if (MadeDuringThisStep(*t, type)) continue;
        double dt = (t->_independent ? unscaled : scaled) * _timeScale;
        // A moving tween changes what the frame shows (a delayed call alone does not).
        if (t->Animating()) Redraw::Mark();
        try {
            t->ManagerUpdate(dt);
            if (t->Animating()) Redraw::Mark();
        } catch (const std::exception& e) {
            Log::Error(std::string("tween: a callback threw (") + e.what() + "); the tween is killed");
            t->KillNow(false);
        } catch (...) {
            Log::Error("tween: a callback threw; the tween is killed");
            t->KillNow(false);
        }
    }
    --_passDepth;
    if (_passDepth == 0) Sweep();
}

void TweenManager::MergePending() {
    for (auto& t : _pending) {
        if (t->_parent) continue;  // placed in a sequence: it belongs there now
        if (t->_killed) {
            t->ReleaseClosures();
            continue;
        }
        _tweens.push_back(std::move(t));
    }
    _pending.clear();
}

void TweenManager::Sweep() {
    auto dead = std::remove_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<Tween>& t) {
        if (t->_parent) return true;
        if (!t->_killed) return false;
        t->ReleaseClosures();
        return true;
    });
    _tweens.erase(dead, _tweens.end());
}

template <class Fn>
int TweenManager::KillWhere(Fn&& match, bool complete) {
    int killed = 0;
    // By index with a copy: OnKill and OnComplete may add tweens or kill more.
    for (auto* list : {&_tweens, &_pending}) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<Tween> t = (*list)[i];
            if (t->_killed || t->_parent || !match(*t)) continue;
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.target() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto* list : {&_tweens, &_pending})
        for (const auto& t : *list)
            if (!t->_killed && !t->_parent && t->target() == target) return true;
    return false;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (auto* list : {&_tweens, &_pending})
        for (const auto& t : *list)
            if (!t->_killed && !t->_parent) ++n;
    return n;
}

}  // namespace Engine
