#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace Engine {

class Transform;

// What the shortcuts of Tweens need of a target type; the UI and render components meet them.
namespace TweenTargets {
template <class T>
concept Live = std::derived_from<T, Object>;
template <class T>
concept HasColor = Live<T> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.color(c);
};
template <class T>
concept HasAlpha = Live<T> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.alpha(a);
};
template <class T>
concept HasFillAmount = Live<T> && requires(T& t, float a) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.fillAmount(a);
};
template <class T>
concept HasAnchoredPosition = Live<T> && requires(T& t, Vector2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.anchoredPosition(v);
};
template <class T>
concept HasAnchoredPosition3D = Live<T> && requires(T& t, Vector3 v) {
    { t.anchoredPosition3D() } -> std::convertible_to<Vector3>;
    t.anchoredPosition3D(v);
};
template <class T>
concept HasSizeDelta = Live<T> && requires(T& t, Vector2 v) {
    { t.sizeDelta() } -> std::convertible_to<Vector2>;
    t.sizeDelta(v);
};
}  // namespace TweenTargets

// The way in to the tween library: makes tweens (they play at once unless autoplay is off),
// sequences and delayed calls, and holds the global settings. Every shortcut sets its target, so
// the tween dies with it. Without a TweenManager, or on a null target, the call is logged and
// returns a handle that is already dead, so chained calls stay safe.
//
//   _tween = Tweens::Move(transform(), {1, 2, 0}, 0.5f)->SetEase(Ease::OutBack)->OnComplete(fn);
class Tweens {
public:
    Tweens() = delete;

    // A tween of any value through a getter and a setter; T is float, int, Vector2, Vector3 or Color.
    template <class T>
    static std::shared_ptr<Tweener<T>> To(std::type_identity_t<std::function<T()>> getter,
                                          std::type_identity_t<std::function<void(T)>> setter, T endValue,
                                          float duration) {
        return Make<T>(nullptr, nullptr, std::move(getter), std::move(setter), endValue, duration);
    }
    // A tween of a value that lives nowhere: `onValue` receives it on every update.
    template <class T>
    static std::shared_ptr<Tweener<T>> Value(T from, T to, float duration,
                                             std::type_identity_t<std::function<void(T)>> onValue) {
        auto t = Make<T>(
            nullptr, nullptr, [from] { return from; }, std::move(onValue), to, duration);
        return t->SetStartValue(from);
    }
    // The alpha of a colour reached through a getter and a setter.
    static std::shared_ptr<Tweener<float>> ToAlpha(std::function<Color()> getter,
                                                   std::function<void(Color)> setter, float endAlpha,
                                                   float duration);

    static std::shared_ptr<Sequence> NewSequence();
    // Runs `action` after `seconds` (real time with ignoreTimeScale). It is a sequence of one
    // interval with `action` as its OnComplete: kill it to cancel.
    static std::shared_ptr<Sequence> DelayedCall(float seconds, std::function<void()> action,
                                                 bool ignoreTimeScale = true);

    // Transform: world and local position, scale, Euler rotation, paths.
    static std::shared_ptr<Tweener<Vector3>> Move(Transform* target, Vector3 end, float duration,
                                                  bool snapping = false);
    static std::shared_ptr<Tweener<float>> MoveX(Transform* target, float end, float duration,
                                                 bool snapping = false);
    static std::shared_ptr<Tweener<float>> MoveY(Transform* target, float end, float duration,
                                                 bool snapping = false);
    static std::shared_ptr<Tweener<float>> MoveZ(Transform* target, float end, float duration,
                                                 bool snapping = false);
    static std::shared_ptr<Tweener<Vector3>> LocalMove(Transform* target, Vector3 end, float duration,
                                                       bool snapping = false);
    static std::shared_ptr<Tweener<float>> LocalMoveX(Transform* target, float end, float duration,
                                                      bool snapping = false);
    static std::shared_ptr<Tweener<float>> LocalMoveY(Transform* target, float end, float duration,
                                                      bool snapping = false);
    static std::shared_ptr<Tweener<float>> LocalMoveZ(Transform* target, float end, float duration,
                                                      bool snapping = false);
    // The local scale; the float form scales uniformly to (end, end, end).
    static std::shared_ptr<Tweener<Vector3>> Scale(Transform* target, Vector3 end, float duration);
    static std::shared_ptr<Tweener<Vector3>> Scale(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> ScaleX(Transform* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> ScaleY(Transform* target, float end, float duration);
    // World Euler angles (read back in 0..360) and local ones (read back as last set, so 720 stays 720).
    static std::shared_ptr<Tweener<Vector3>> Rotate(Transform* target, Vector3 endAngles, float duration,
                                                    RotateMode mode = RotateMode::Shortest);
    static std::shared_ptr<Tweener<Vector3>> LocalRotate(Transform* target, Vector3 endAngles, float duration,
                                                         RotateMode mode = RotateMode::Shortest);
    // From where the target stands through `waypoints` (see Path for the Bezier grouping).
    static std::shared_ptr<Tweener<Vector3>> Path(Transform* target, std::vector<Vector3> waypoints,
                                                  float duration, PathType type = PathType::Linear,
                                                  int resolution = 10);
    static std::shared_ptr<Tweener<Vector3>> LocalPath(Transform* target, std::vector<Vector3> waypoints,
                                                       float duration, PathType type = PathType::Linear,
                                                       int resolution = 10);

    // UI rectangles.
    template <TweenTargets::HasAnchoredPosition R>
    static std::shared_ptr<Tweener<Vector2>> AnchorPos(R* target, Vector2 end, float duration,
                                                       bool snapping = false) {
        return Make<Vector2>(
                   target, "AnchorPos", [target] { return static_cast<Vector2>(target->anchoredPosition()); },
                   [target](Vector2 v) { target->anchoredPosition(v); }, end, duration)
            ->SetSnapping(snapping);
    }
    template <TweenTargets::HasAnchoredPosition R>
    static std::shared_ptr<Tweener<float>> AnchorPosX(R* target, float end, float duration,
                                                      bool snapping = false) {
        return Make<float>(
                   target, "AnchorPosX",
                   [target] { return static_cast<Vector2>(target->anchoredPosition()).x; },
                   [target](float x) {
                       Vector2 p = target->anchoredPosition();
                       target->anchoredPosition(Vector2{x, p.y});
                   },
                   end, duration)
            ->SetSnapping(snapping);
    }
    template <TweenTargets::HasAnchoredPosition R>
    static std::shared_ptr<Tweener<float>> AnchorPosY(R* target, float end, float duration,
                                                      bool snapping = false) {
        return Make<float>(
                   target, "AnchorPosY",
                   [target] { return static_cast<Vector2>(target->anchoredPosition()).y; },
                   [target](float y) {
                       Vector2 p = target->anchoredPosition();
                       target->anchoredPosition(Vector2{p.x, y});
                   },
                   end, duration)
            ->SetSnapping(snapping);
    }
    template <TweenTargets::HasAnchoredPosition3D R>
    static std::shared_ptr<Tweener<Vector3>> AnchorPos3D(R* target, Vector3 end, float duration,
                                                         bool snapping = false) {
        return Make<Vector3>(
                   target, "AnchorPos3D",
                   [target] { return static_cast<Vector3>(target->anchoredPosition3D()); },
                   [target](Vector3 v) { target->anchoredPosition3D(v); }, end, duration)
            ->SetSnapping(snapping);
    }
    template <TweenTargets::HasSizeDelta R>
    static std::shared_ptr<Tweener<Vector2>> SizeDelta(R* target, Vector2 end, float duration,
                                                       bool snapping = false) {
        return Make<Vector2>(
                   target, "SizeDelta", [target] { return static_cast<Vector2>(target->sizeDelta()); },
                   [target](Vector2 v) { target->sizeDelta(v); }, end, duration)
            ->SetSnapping(snapping);
    }

    // Colour and fade of anything with color() (sprite renderers, images, texts); fade of
    // anything with alpha() (canvas groups), which wins when a type has both.
    template <TweenTargets::HasColor G>
    static std::shared_ptr<Tweener<Color>> ToColor(G* target, Color end, float duration) {
        return Make<Color>(
            target, "ToColor", [target] { return static_cast<Color>(target->color()); },
            [target](Color c) { target->color(c); }, end, duration);
    }
    template <TweenTargets::HasColor G>
    requires(!TweenTargets::HasAlpha<G>) static std::shared_ptr<Tweener<float>> Fade(G* target,
                                                                                     float endAlpha,
                                                                                     float duration) {
        return Make<float>(
            target, "Fade", [target] { return static_cast<Color>(target->color()).a; },
            [target](float a) { target->color(static_cast<Color>(target->color()).WithAlpha(a)); }, endAlpha,
            duration);
    }
    template <TweenTargets::HasAlpha G>
    static std::shared_ptr<Tweener<float>> Fade(G* target, float endAlpha, float duration) {
        return Make<float>(
            target, "Fade", [target] { return static_cast<float>(target->alpha()); },
            [target](float a) { target->alpha(a); }, endAlpha, duration);
    }
    template <TweenTargets::HasFillAmount G>
    static std::shared_ptr<Tweener<float>> FillAmount(G* target, float end, float duration) {
        return Make<float>(
            target, "FillAmount", [target] { return static_cast<float>(target->fillAmount()); },
            [target](float a) { target->fillAmount(a); }, end, duration);
    }

    // Kills the running tweens whose target is `target` (not the tweens inside sequences, which
    // belong to their sequence); with `complete` they complete first. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);

    // Global settings, kept by the running TweenManager (so a new engine starts from the defaults).
    static Ease defaultEase();
    static void defaultEase(Ease ease);
    static bool defaultAutoPlay();
    static void defaultAutoPlay(bool value);
    static bool defaultAutoKill();
    static void defaultAutoKill(bool value);
    static float timeScale();
    static void timeScale(float value);

private:
    template <class T>
    static std::shared_ptr<Tweener<T>> Make(Object* target, const char* shortcut,
                                            typename Tweener<T>::Getter getter,
                                            typename Tweener<T>::Setter setter, T endValue, float duration) {
        auto t = std::make_shared<Tweener<T>>(Tween::Token{}, std::move(getter), std::move(setter), endValue,
                                              duration);
        Register(t, target, shortcut);
        return t;
    }
    // Sets the target and hands the tween to the manager, or kills it when that cannot be done.
    static void Register(const std::shared_ptr<Tween>& tween, Object* target, const char* shortcut);
    using Read = Vector3 (*)(const Transform*);
    using Write = void (*)(Transform*, Vector3);
    // One axis of a transform vector.
    static std::shared_ptr<Tweener<float>> AxisTween(Transform* target, const char* shortcut, Read read,
                                                     Write write, float Vector3::*axis, float end,
                                                     float duration);
    static std::shared_ptr<Tweener<Vector3>> PathTween(Transform* target, const char* shortcut, Read read,
                                                       Write write, std::vector<Vector3> waypoints,
                                                       float duration, PathType type, int resolution);
};

}  // namespace Engine
