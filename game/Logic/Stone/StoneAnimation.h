#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class Stone;

// Plays a stone's tweens on three channels, each holding one tween at a time: the transform
// (focus, unfocus, move-and-scale, score), the renderers (the blocked tint) and the shuffle
// flight. A new tween on a channel kills the one before it; nothing outlives the component.
class StoneAnimation : public QorFramework::MonoCached {
public:
    StoneAnimation();

    void Construct(Stone* stone);

    // Tints both sprites toward FactoryConfig.stoneBlockedColor (true) or white (false).
    void PlayDim(bool isBlocked);
    // Press feedback: grow and draw over every other stone, and back.
    void PlayFocus();
    void PlayUnfocus();
    // A flight to a world position and uniform scale; the caller may add a completion step.
    std::shared_ptr<Engine::Sequence> PlayMoveAndScale(Engine::Vector3 position, float scale);
    // Shrinks the stone to nothing, then deactivates its object.
    void PlayScore();
    // Flies to `position` while taking on that place's tint; the caller may add a completion step.
    std::shared_ptr<Engine::Sequence> PlayShuffle(Engine::Vector3 position, bool isBlocked);
    // A short wiggle about the stone's centre: "this one is covered". Rotation only, so it can
    // never leave the stone off its place whatever flight starts meanwhile.
    void PlayShake();
    // Jumps the renderer channel to its end now.
    void CompleteRendererTween();
    // True while a move-and-scale flight runs on the transform channel.
    bool IsMoving() const;
    // Lands a running move-and-scale flight now, running its completion; press feedback is left
    // where it stands.
    void CompleteMoveAndScale();

protected:
    void OnDestroy() override;

private:
    static void Kill(std::shared_ptr<Engine::Tween>& tween);
    void SetSortingOrder(int order);

    Stone* _stone = nullptr;
    std::shared_ptr<Engine::Tween> _tweenTransform;
    // The transform channel's flight, when that is what it holds.
    std::shared_ptr<Engine::Tween> _move;
    std::shared_ptr<Engine::Tween> _tweenRenderer;
    std::shared_ptr<Engine::Sequence> _sequenceShuffle;
    std::shared_ptr<Engine::Sequence> _sequenceShake;
};

}  // namespace Game
