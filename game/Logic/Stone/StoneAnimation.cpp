/*
 * Turns a stone's state changes into tweens on its transform and its two sprites. Stone decides
 * when each one plays and adds the completion steps that set its collider, tint and id after a
 * flight. Starting a tween kills the earlier one of its channel, and a shuffle flight also clears
 * the transform and renderer channels because it drives position and tint itself. The shake runs
 * apart from these, on rotation alone.
 */
#include "game/Logic/Stone/StoneAnimation.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Stone/Stone.h"
#include "game/Logic/Stone/StoneExtensions.h"

namespace Game {

using Engine::Color;
using Engine::Sequence;
using Engine::Tweens;

StoneAnimation::StoneAnimation() {
    _receivesUpdates = false;
}

void StoneAnimation::Construct(Stone* stone) {
    _stone = stone;
}

void StoneAnimation::PlayDim(bool isBlocked) {
    if (!_stone || !_stone->sprBase() || !_stone->sprIcon()) return;
    Color target = isBlocked ? FactoryConfig::stoneBlockedColor() : Color::white();
    // Only the face is compared, since face and icon are tinted together. CheckBlocked calls this
    // on every collect or return of a covering stone, often with no change of look.
    if (StoneExtensions::SameColor(_stone->sprBase()->color(), target)) return;
    float duration = FactoryConfig::stoneAnimationDimDuration();
    Engine::Ease ease = FactoryConfig::stoneAnimationDimEase();
    auto sequence = Tweens::NewSequence();
    sequence->Append(Tweens::ToColor(_stone->sprBase(), target, duration)->SetEase(ease));
    sequence->Join(Tweens::ToColor(_stone->sprIcon(), target, duration)->SetEase(ease));
    Kill(_tweenRenderer);
    _tweenRenderer = sequence;
}

void StoneAnimation::PlayFocus() {
    Kill(_tweenTransform);
    _tweenTransform = Tweens::Scale(transformCached(), FactoryConfig::stoneAnimationFocusScale(),
                                    FactoryConfig::stoneAnimationFocusDuration())
                          ->SetEase(FactoryConfig::stoneAnimationFocusEase());
    // Takes effect at once, not with the growth, so the stone is already on top while it is still
    // small.
    SetSortingOrder(1);
}

void StoneAnimation::PlayUnfocus() {
    Kill(_tweenTransform);
    _tweenTransform = Tweens::Scale(transformCached(), 1.0f, FactoryConfig::stoneAnimationUnfocusDuration())
                          ->SetEase(FactoryConfig::stoneAnimationUnfocusEase());
    SetSortingOrder(0);
}

// Position and scale run side by side in one sequence, so killing or completing it affects both
// together. It is returned so that Stone can attach the step that decides whether the landed stone
// is pickable.
std::shared_ptr<Sequence> StoneAnimation::PlayMoveAndScale(Engine::Vector3 position, float scale) {
    float duration = FactoryConfig::stoneAnimationMoveDuration();
    Engine::Ease ease = FactoryConfig::stoneAnimationMoveEase();
    auto sequence = Tweens::NewSequence();
    sequence->Append(Tweens::Move(transformCached(), position, duration)->SetEase(ease));
    sequence->Join(Tweens::Scale(transformCached(), scale, duration)->SetEase(ease));
    Kill(_tweenTransform);
    _tweenTransform = sequence;
    // The same pointer is kept twice so IsMoving can tell a flight from a focus or score tween,
    // which replace `_tweenTransform` but leave `_move` alone.
    _move = sequence;
    return sequence;
}

// The scale is still 0 when the object goes inactive, so activating it again does not by itself
// make the stone visible; something must also scale it back up.
void StoneAnimation::PlayScore() {
    Kill(_tweenTransform);
    _tweenTransform = Tweens::Scale(transformCached(), 0.0f, FactoryConfig::stoneAnimationScoreDuration())
                          ->SetEase(FactoryConfig::stoneAnimationScoreEase())
                          ->OnComplete([this] { gameObjectCached()->SetActive(false); });
}

std::shared_ptr<Sequence> StoneAnimation::PlayShuffle(Engine::Vector3 position, bool isBlocked) {
    // A flight or fade still running would write the same position or colours as the shuffle in
    // the same frames.
    Kill(_tweenTransform);
    Kill(_tweenRenderer);
    if (_sequenceShuffle) _sequenceShuffle->Kill();
    Color target = isBlocked ? FactoryConfig::stoneBlockedColor() : Color::white();
    float duration = FactoryConfig::stoneAnimationShuffleDuration();
    Engine::Ease ease = FactoryConfig::stoneAnimationShuffleEase();
    auto sequence = Tweens::NewSequence();
    sequence->Append(Tweens::Move(transformCached(), position, duration)->SetEase(ease));
    // Without its sprites the stone still flies, and the caller's completion step still has a
    // sequence to hang on.
    if (_stone && _stone->sprBase() && _stone->sprIcon()) {
        sequence->Join(Tweens::ToColor(_stone->sprBase(), target, duration)->SetEase(ease));
        sequence->Join(Tweens::ToColor(_stone->sprIcon(), target, duration)->SetEase(ease));
    }
    _sequenceShuffle = sequence;
    return sequence;
}

void StoneAnimation::PlayShake() {
    if (_sequenceShake) _sequenceShake->Kill();
    Engine::Transform* transform = transformCached();
    // A shake killed midway leaves the stone tilted, so each new one starts from upright.
    transform->localEulerAngles(Engine::Vector3::zero());
    // Degrees about z and the time to reach each: a quick swing that dies down.
    constexpr struct {
        // The swings are appended, so they run one after another for 0.31 seconds in all, and the
        // last ends at 0 to leave the stone straight.
        float angle, duration;
    } kSwings[] = {{7, 0.05f}, {-6, 0.08f}, {4, 0.07f}, {-2, 0.06f}, {0, 0.05f}};
    auto sequence = Tweens::NewSequence();
    for (const auto& swing : kSwings)
        sequence->Append(Tweens::LocalRotate(transform, {0, 0, swing.angle}, swing.duration)
                             ->SetEase(Engine::Ease::InOutSine));
    _sequenceShake = sequence;
}

// Used when a stone has just been constructed, so a covered one appears dimmed from the start
// instead of fading.
void StoneAnimation::CompleteRendererTween() {
    if (_tweenRenderer) _tweenRenderer->Complete();
}

bool StoneAnimation::IsMoving() const {
    // `_move` may still point to a flight that a later tween replaced; the comparison rules that
    // out, and IsActive rules out one that has ended.
    return _move && _move == _tweenTransform && _move->IsActive();
}

void StoneAnimation::CompleteMoveAndScale() {
    // Stone::Shuffle calls this before it reads its position, which would otherwise be a point in
    // mid-air. A focus or score tween on the channel fails the check and keeps running.
    if (IsMoving()) _tweenTransform->Complete(true);
}

void StoneAnimation::OnDestroy() {
    // Completion steps capture this component or its stone, so no tween may be left to finish
    // after they are gone.
    Kill(_tweenTransform);
    Kill(_tweenRenderer);
    if (_sequenceShuffle) _sequenceShuffle->Kill();
    if (_sequenceShake) _sequenceShake->Kill();
}

// Takes a reference to a base-class pointer, which a Sequence pointer cannot bind to; the shuffle
// and shake sequences are therefore killed where they are used. The pointer is kept, not cleared.
void StoneAnimation::Kill(std::shared_ptr<Engine::Tween>& tween) {
    if (tween) tween->Kill();
}

void StoneAnimation::SetSortingOrder(int order) {
    if (!_stone) return;
    if (Engine::SpriteRenderer* base = _stone->sprBase()) base->sortingOrder(order);
    if (Engine::SpriteRenderer* icon = _stone->sprIcon()) icon->sortingOrder(order);
}

}  // namespace Game
