/*
 * Builds tweens and hands them to the running TweenManager. A shortcut wraps its target in a
 * reading and a writing closure, makes the tween from them, and passes it to Register, which
 * applies the manager's defaults and adds it, or kills it when the target or the manager is
 * missing. The caller gets a handle either way. Kill calls and settings go straight to the
 * manager; without one, reads give a fixed answer and writes are dropped with a warning.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
// Reader and writer share one name; where a Read or a Write parameter is expected, its pointer
// type picks the overload.
Vector3 WorldPosition(const Transform* t) {
    return t->position();
}
void WorldPosition(Transform* t, Vector3 v) {
    t->position(v);
}
Vector3 LocalPosition(const Transform* t) {
    return t->localPosition();
}
void LocalPosition(Transform* t, Vector3 v) {
    t->localPosition(v);
}
Vector3 LocalScale(const Transform* t) {
    return t->localScale();
}
void LocalScale(Transform* t, Vector3 v) {
    t->localScale(v);
}
}  // namespace

void Tweens::Register(const std::shared_ptr<Tween>& tween, Object* target, const char* shortcut) {
    // A null shortcut marks a tween that needs no target, such as a sequence or one made from a
    // plain getter and setter, so only named shortcuts fail here.
    if (shortcut && !target) {
        Log::Error(std::string("tween: ") + shortcut + " on a null target");
        tween->KillNow(false);
        return;
    }
    TweenManager* manager = TweenManager::Instance();
    if (!manager) {
        Log::Error("tween: no TweenManager is running; add one with runtime.AddSubsystem<TweenManager>()");
        tween->KillNow(false);
        return;
    }
    if (target) tween->SetTarget(target);
    // These defaults are copied once, so changing them later leaves existing tweens as they are.
    tween->_autoKill = manager->autoKill();
    tween->_playing = manager->autoPlay();
    // Only flagged here, since an OnPlay callback can be chained only after the caller has the
    // handle.
    tween->_playNotifyPending = tween->_playing;
    manager->Add(tween);
}

std::shared_ptr<Tweener<float>> Tweens::ToAlpha(std::function<Color()> getter,
                                                std::function<void(Color)> setter, float endAlpha,
                                                float duration) {
    // Checked before wrapping: the lambdas below are never empty, so a missing function would show
    // up only when one of them ran.
    if (!getter || !setter) {
        Log::Error("tween: ToAlpha needs a getter and a setter");
        auto t = std::make_shared<Tweener<float>>(Tween::Token{}, nullptr, nullptr, endAlpha, duration);
        t->KillNow(false);
        return t;
    }
    // The setter reads the colour again on each write, so changes made to red, green and blue
    // during the tween are kept.
    return Make<float>(
        nullptr, nullptr, [getter] { return getter().a; },
        [getter, setter](float a) { setter(getter().WithAlpha(a)); }, endAlpha, duration);
}

// It has no target at first, so killing by target does not reach it; cancel it through the handle
// or give it one with SetTarget.
std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>(Tween::Token{});
    Register(s, nullptr, nullptr);
    return s;
}

std::shared_ptr<Sequence> Tweens::DelayedCall(float seconds, std::function<void()> action,
                                              bool ignoreTimeScale) {
    if (!(seconds >= 0)) {
        Log::Warning("tween: DelayedCall with a negative delay runs on the next update");
        seconds = 0;
    }
    // The settings are chained after NewSequence has registered the sequence, which is in time
    // because a new tween first advances on the next frame's pass.
    return NewSequence()->AppendInterval(seconds)->OnComplete(std::move(action))->SetUpdate(ignoreTimeScale);
}

// The closures hold a bare pointer and do not follow it while being made, so a null target gets as
// far as Register, which reports it. For a live one, the target set there is what ends the tween
// with the object.
std::shared_ptr<Tweener<Vector3>> Tweens::Move(Transform* target, Vector3 end, float duration,
                                               bool snapping) {
    return Make<Vector3>(
               target, "Move", [target] { return WorldPosition(target); },
               [target](Vector3 v) { WorldPosition(target, v); }, end, duration)
        ->SetSnapping(snapping);
}

std::shared_ptr<Tweener<Vector3>> Tweens::LocalMove(Transform* target, Vector3 end, float duration,
                                                    bool snapping) {
    return Make<Vector3>(
               target, "LocalMove", [target] { return LocalPosition(target); },
               [target](Vector3 v) { LocalPosition(target, v); }, end, duration)
        ->SetSnapping(snapping);
}

// Tweens one component chosen by a pointer to member. The writer reads the whole vector first and
// replaces just that component, so MoveX and MoveY can run on one transform together: at (1, 2,
// 3), writing x = 5 gives (5, 2, 3).
std::shared_ptr<Tweener<float>> Tweens::AxisTween(Transform* target, const char* shortcut, Read read,
                                                  Write write, float Vector3::*axis, float end,
                                                  float duration) {
    return Make<float>(
        target, shortcut, [target, read, axis] { return read(target).*axis; },
        [target, read, write, axis](float value) {
            Vector3 v = read(target);
            v.*axis = value;
            write(target, v);
        },
        end, duration);
}

std::shared_ptr<Tweener<float>> Tweens::MoveX(Transform* target, float end, float duration, bool snapping) {
    return AxisTween(target, "MoveX", WorldPosition, WorldPosition, &Vector3::x, end, duration)
        ->SetSnapping(snapping);
}
std::shared_ptr<Tweener<float>> Tweens::MoveY(Transform* target, float end, float duration, bool snapping) {
    return AxisTween(target, "MoveY", WorldPosition, WorldPosition, &Vector3::y, end, duration)
        ->SetSnapping(snapping);
}
std::shared_ptr<Tweener<float>> Tweens::MoveZ(Transform* target, float end, float duration, bool snapping) {
    return AxisTween(target, "MoveZ", WorldPosition, WorldPosition, &Vector3::z, end, duration)
        ->SetSnapping(snapping);
}
std::shared_ptr<Tweener<float>> Tweens::LocalMoveX(Transform* target, float end, float duration,
                                                   bool snapping) {
    return AxisTween(target, "LocalMoveX", LocalPosition, LocalPosition, &Vector3::x, end, duration)
        ->SetSnapping(snapping);
}
std::shared_ptr<Tweener<float>> Tweens::LocalMoveY(Transform* target, float end, float duration,
                                                   bool snapping) {
    return AxisTween(target, "LocalMoveY", LocalPosition, LocalPosition, &Vector3::y, end, duration)
        ->SetSnapping(snapping);
}
std::shared_ptr<Tweener<float>> Tweens::LocalMoveZ(Transform* target, float end, float duration,
                                                   bool snapping) {
    return AxisTween(target, "LocalMoveZ", LocalPosition, LocalPosition, &Vector3::z, end, duration)
        ->SetSnapping(snapping);
}

std::shared_ptr<Tweener<Vector3>> Tweens::Scale(Transform* target, Vector3 end, float duration) {
    return Make<Vector3>(
        target, "Scale", [target] { return LocalScale(target); },
        [target](Vector3 v) { LocalScale(target, v); }, end, duration);
}
std::shared_ptr<Tweener<Vector3>> Tweens::Scale(Transform* target, float end, float duration) {
    return Scale(target, Vector3{end, end, end}, duration);
}
std::shared_ptr<Tweener<float>> Tweens::ScaleX(Transform* target, float end, float duration) {
    return AxisTween(target, "ScaleX", LocalScale, LocalScale, &Vector3::x, end, duration);
}
std::shared_ptr<Tweener<float>> Tweens::ScaleY(Transform* target, float end, float duration) {
    return AxisTween(target, "ScaleY", LocalScale, LocalScale, &Vector3::y, end, duration);
}

// The mode decides the turn from the angles read at the start: from 350 to 10, Shortest goes 20
// degrees forward, while Beyond360 goes 340 back.
std::shared_ptr<Tweener<Vector3>> Tweens::Rotate(Transform* target, Vector3 endAngles, float duration,
                                                 RotateMode mode) {
    return Make<Vector3>(
               target, "Rotate", [target] { return target->eulerAngles(); },
               [target](Vector3 v) { target->eulerAngles(v); }, endAngles, duration)
        ->SetRotateMode(mode);
}

// Local angles read back as last set, so after a turn to 720, Beyond360 to 0 unwinds both turns,
// while Shortest finds no difference and stays put.
std::shared_ptr<Tweener<Vector3>> Tweens::LocalRotate(Transform* target, Vector3 endAngles, float duration,
                                                      RotateMode mode) {
    return Make<Vector3>(
               target, "LocalRotate", [target] { return target->localEulerAngles(); },
               [target](Vector3 v) { target->localEulerAngles(v); }, endAngles, duration)
        ->SetRotateMode(mode);
}

// Repeats the steps of Make, because Make can only build a plain Tweener; callers see the path
// through the base handle type.
std::shared_ptr<Tweener<Vector3>> Tweens::PathTween(Transform* target, const char* shortcut, Read read,
                                                    Write write, std::vector<Vector3> waypoints,
                                                    float duration, PathType type, int resolution) {
    auto t = std::make_shared<PathTweener>(
        Tween::Token{}, [target, read] { return read(target); },
        [target, write](Vector3 v) { write(target, v); }, std::move(waypoints), duration, type, resolution);
    Register(t, target, shortcut);
    return t;
}

std::shared_ptr<Tweener<Vector3>> Tweens::Path(Transform* target, std::vector<Vector3> waypoints,
                                               float duration, PathType type, int resolution) {
    return PathTween(target, "Path", WorldPosition, WorldPosition, std::move(waypoints), duration, type,
                     resolution);
}

std::shared_ptr<Tweener<Vector3>> Tweens::LocalPath(Transform* target, std::vector<Vector3> waypoints,
                                                    float duration, PathType type, int resolution) {
    return PathTween(target, "LocalPath", LocalPosition, LocalPosition, std::move(waypoints), duration, type,
                     resolution);
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Instance();
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Instance();
    return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Instance();
    return m && m->IsTweening(target);
}

namespace {
// Shared by the setters below, so a setting that has nowhere to go is logged; the getters stay
// silent and return the defaults a new manager starts with.
TweenManager* SettingsOwner() {
    TweenManager* m = TweenManager::Instance();
    if (!m) Log::Warning("tween: no TweenManager is running; the setting is not kept");
    return m;
}
}  // namespace

Ease Tweens::defaultEase() {
    return TweenManager::CurrentDefaultEase();
}
// The manager stores Unset as OutQuad, so reading back may differ from what was passed.
void Tweens::defaultEase(Ease ease) {
    if (TweenManager* m = SettingsOwner()) m->defaultEase(ease);
}
bool Tweens::defaultAutoPlay() {
    TweenManager* m = TweenManager::Instance();
    return m ? m->autoPlay() : true;
}
void Tweens::defaultAutoPlay(bool value) {
    if (TweenManager* m = SettingsOwner()) m->autoPlay(value);
}
bool Tweens::defaultAutoKill() {
    TweenManager* m = TweenManager::Instance();
    return m ? m->autoKill() : true;
}
void Tweens::defaultAutoKill(bool value) {
    if (TweenManager* m = SettingsOwner()) m->autoKill(value);
}
float Tweens::timeScale() {
    TweenManager* m = TweenManager::Instance();
    return m ? m->timeScale() : 1.0f;
}
// Unlike the autoplay and autokill flags, this also changes tweens already running, since the
// manager applies it to the time of each pass.
void Tweens::timeScale(float value) {
    if (TweenManager* m = SettingsOwner()) m->timeScale(value);
}

}  // namespace Engine
