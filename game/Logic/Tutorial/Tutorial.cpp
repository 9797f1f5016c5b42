/*
 * Builds and runs a looping tween demonstration tied to the popup on the same object. The popup's
 * open-end event calls InitSequence, which lays two tracks on one sequence: the hand's moves,
 * appended one after another, and the stones' flights, inserted at times counted in t. The two
 * stay in step only because both spend the same durations on each tile. The frame rate is lowered
 * while it plays and given back on close or destruction.
 */
#include "game/Logic/Tutorial/Tutorial.h"

#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "game/Factory/FactoryConfig.h"

namespace Game {

using Engine::Ptr;
using Engine::Transform;
using Engine::Tweens;

void Tutorial::Awake() {
    _popup = GetComponent<QorFramework::Popup>();
    if (QorFramework::Popup* popup = _popup.get()) {
        popup->onOpenEnd().Add(this, &Tutorial::InitSequence);
        popup->onCloseStart().Add(this, &Tutorial::RestoreFrameRate);
    } else
        QOR_LOG_ERROR_T(Tutorial, "no Popup beside the tutorial: the demonstration never starts");
}

void Tutorial::OnDestroy() {
    if (QorFramework::Popup* popup = _popup.get()) {
        popup->onOpenEnd().Remove(this, &Tutorial::InitSequence);
        popup->onCloseStart().Remove(this, &Tutorial::RestoreFrameRate);
    }
    // The sequence loops without end, so it would not finish by itself.
    if (_sequence) _sequence->Kill();
    RestoreFrameRate();
}

void Tutorial::RestoreFrameRate() {
    // Closing and destruction both come here; the flag lets only the first call after a lowering
    // act.
    if (!_frameRateLowered) return;
    _frameRateLowered = false;
    // Someone else may have set a rate of their own meanwhile; theirs stands.
    if (Engine::Application::targetFrameRate() == kFrameRate)
        Engine::Application::targetFrameRate(_frameRateBefore);
}

// Target places are read once, now, from where tiles and slots stand after the popup has opened;
// later layout changes within a parent are not followed.
void Tutorial::InitSequence() {
    const float move = FactoryConfig::stoneAnimationMoveDuration();
    const Engine::Ease moveEase = FactoryConfig::stoneAnimationMoveEase();
    const float score = FactoryConfig::stoneAnimationScoreDuration();
    const Engine::Ease scoreEase = FactoryConfig::stoneAnimationScoreEase();
    const float gap = FactoryConfig::stoneAnimationScoreDelayBetween();
    if (_tiles.size() >= 3 && _queue.size() < 3)
        QOR_LOG_ERROR_T(Tutorial, "fewer than three queue slots: some demonstration stones stay put");

    if (_sequence) _sequence->Kill();
    _sequence = Tweens::NewSequence();
    const int rate = Engine::Application::targetFrameRate();
    // A rate of 60 is saved and lowered to 30, while 24 or 30 is left alone; zero or less counts
    // as above the limit. The flag stops a second build from saving the lowered rate as the
    // original.
    if (!_frameRateLowered && (rate <= 0 || rate > kFrameRate)) {
        _frameRateBefore = rate;
        _frameRateLowered = true;
        Engine::Application::targetFrameRate(kFrameRate);
    }

    // Every move is in its mover's parent space: the panel keeps its inner layout when the window
    // is resized, while world places shift with the canvas.
    auto localTarget = [](const Transform* mover, const Transform* to) {
        const Transform* parent = mover->parent();
        return parent ? parent->InverseTransformPoint(to->position()) : to->position();
    };
    Transform* hand = _hand.get();
    for (const Ptr<Transform>& tile : _tiles) {
        // A missing hand or tile still uses up the move's time, otherwise the hand would run ahead
        // of the stones.
        if (hand && tile)
            _sequence->Append(Tweens::LocalMove(hand, localTarget(hand, tile.get()), _handMoveDuration)
                                  ->SetEase(_handMoveEase));
        else
            _sequence->AppendInterval(_handMoveDuration);
        _sequence->AppendInterval(_handClickDelay + _handMoveDelay);
    }

    float t = 0;
    for (size_t i = 0; i < _tiles.size(); ++i) {
        // The flight starts once the hand has arrived and clicked. With a move of 0.5, click delay
        // 0.1 and move delay 0.4, stones leave at 0.6, 1.6 and 2.6.
        t += _handMoveDuration + _handClickDelay;
        Transform* stone = _tiles[i].get();
        if (stone) {
            const int sibling = stone->GetSiblingIndex();
            Ptr<Transform> target(stone);
            // Drawn over the other stones while it flies.
            _sequence->InsertCallback(t, [target] {
                if (Transform* s = target.get()) s->SetAsLastSibling();
            });
            _sequence->InsertCallback(t + move, [target, sibling] {
                if (Transform* s = target.get()) s->SetSiblingIndex(sibling);
            });
            // Stones 0, 1, 2 take slots 0, 1, 2 and stone 3 starts again at slot 0. Without a slot
            // the stone still scales, but in place.
            Transform* slot = i % 3 < _queue.size() ? _queue[i % 3].get() : nullptr;
            if (slot)
                _sequence->Insert(
                    t, Tweens::LocalMove(stone, localTarget(stone, slot), move)->SetEase(moveEase));
            _sequence->Insert(t, Tweens::Scale(stone, _stoneScaleInQueue, move)->SetEase(moveEase));
        }
        // Stone 2 closes the triple 0 to 2, stone 5 the triple 3 to 5; leftovers of an incomplete
        // triple never vanish. With a flight of 0.3 and a gap of 0.1, the three start shrinking
        // 0.3, 0.4 and 0.5 after the last takeoff.
        if (i % 3 == 2) {
            for (size_t j = 0; j < 3; ++j)
                if (Transform* scored = _tiles[i - 2 + j].get())
                    _sequence->Insert(t + move + gap * static_cast<float>(j),
                                      Tweens::Scale(scored, 0.0f, score)->SetEase(scoreEase));
        }
        t += _handMoveDelay;
    }
    _sequence->AppendInterval(1);
    _sequence->SetLoops(-1, Engine::LoopType::Restart);
}

}  // namespace Game
