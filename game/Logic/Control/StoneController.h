#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"

namespace Game {

class EventControlDown;
class EventControlUp;
class EventLevelStart;
class Stone;

// Picks stones: a press on a free stone focuses it, and the release of that same pointer over
// that same stone collects it through an undoable command. Every pointer is tracked on its own.
class StoneController : public QorFramework::MonoCached {
public:
    StoneController() { _receivesUpdates = false; }

    int stoneLayerMask() const { return _stoneLayerMask; }
    void stoneLayerMask(int value) { _stoneLayerMask = value; }
    // The stone each pointer holds pressed.
    const std::map<int, Engine::Ptr<Stone>>& stoneDict() const { return _stoneDict; }

    // The collect sound (FactoryAudio.stoneCollect) as it is handed to the audio manager, right
    // before the collect; and the covered sound (FactoryAudio.stoneCovered) of a press on a
    // covered stone.
    Engine::Event<const QorFramework::AudioConfig*> eventPlaySound;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_ControlDown(const EventControlDown& e);
    void StaticBus_ControlUp(const EventControlUp& e);

    // The pickable stone under a world point, or null.
    Stone* GetStoneAtPosisiton(Engine::Vector3 position) const;
    // The topmost stone left on the board under a world point, covered or not, or null.
    static Stone* GetBoardStoneAt(Engine::Vector3 position);
    void PlayCollectSound();
    void PlayCoveredSound();

    int _stoneLayerMask = 0;
    std::map<int, Engine::Ptr<Stone>> _stoneDict;
};

}  // namespace Game
