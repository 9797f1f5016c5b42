#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"

namespace Game {

// The demonstration in the tutorial popup: a hand taps the stones one after another, each flies
// into a queue slot with the real game's timing, and every completed triple vanishes. It loops
// until the popup is closed.
class Tutorial : public QorFramework::MonoCached {
public:
    Tutorial() { _receivesUpdates = false; }

    // Authored.
    void hand(Engine::Transform* value) { _hand = value; }
    std::vector<Engine::Ptr<Engine::Transform>>& tiles() { return _tiles; }
    std::vector<Engine::Ptr<Engine::Transform>>& queue() { return _queue; }
    void handMoveDelay(float value) { _handMoveDelay = value; }
    void handMoveDuration(float value) { _handMoveDuration = value; }
    void handMoveEase(Engine::Ease value) { _handMoveEase = value; }
    void handClickDelay(float value) { _handClickDelay = value; }
    void stoneScaleInQueue(float value) { _stoneScaleInQueue = value; }

    float handMoveDelay() const { return _handMoveDelay; }
    float handMoveDuration() const { return _handMoveDuration; }
    float handClickDelay() const { return _handClickDelay; }
    const std::shared_ptr<Engine::Sequence>& sequence() const { return _sequence; }

    // Builds the demonstration and plays it, looping.
    void InitSequence();

    // While the demonstration plays, the game draws at most this many frames a second: a hand
    // and a few stones behind a popup look the same at half the board's rate, for half the cost.
    static constexpr int kFrameRate = 30;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ptr<Engine::Transform> _hand;
    std::vector<Engine::Ptr<Engine::Transform>> _tiles;
    std::vector<Engine::Ptr<Engine::Transform>> _queue;
    float _handMoveDelay = 0;
    float _handMoveDuration = 0;
    Engine::Ease _handMoveEase = Engine::Ease::Unset;
    float _handClickDelay = 0;
    float _stoneScaleInQueue = 0.8f;
    std::shared_ptr<Engine::Sequence> _sequence;
    Engine::Ptr<QorFramework::Popup> _popup;
    // The frame rate before the demonstration lowered it, given back when the popup closes.
    int _frameRateBefore = 0;
    bool _frameRateLowered = false;
    void RestoreFrameRate();
};

}  // namespace Game
