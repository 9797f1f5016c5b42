#pragma once

#include <array>
#include <memory>

#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class EventBoosterEnable;
class EventLevelResult;
class EventLevelStart;

// The level's end until the results screen exists: the keys U, M and S fire the Undo, Match and
// Shuffle boosters while the level is played and the booster is enabled; a second after the
// level's result the level is built again, the next layout after a win (DataLevel.index moves
// on and is saved).
class DevFlow : public QorFramework::MonoCached {
public:
    static constexpr float kRestartDelay = 1;

    bool isPlaying() const { return _isPlaying; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelResult(const EventLevelResult& e);
    void StaticBus_BoosterEnable(const EventBoosterEnable& e);

    void Restart(bool isWin);

    bool _isPlaying = false;
    std::array<bool, 3> _boosterEnabled{true, true, true};
    std::shared_ptr<Engine::Sequence> _tween;
};

}  // namespace Game
