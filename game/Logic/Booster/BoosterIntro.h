#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "game/Event/Booster/BoosterType.h"

namespace QorFramework {
class Popup;
}

namespace Game {

class EventLevelStart;
class EventLevelExit;

// The first level a player starts at or past a booster's unlock level, a short popup shows what
// the booster does and how many the player holds; once per booster, remembered in DataBooster.
// It waits for the level to settle and for any other popup (the tutorial, an ad) to close; two
// boosters due at once come one after the other.
class BoosterIntro : public QorFramework::MonoCached {
public:
    BoosterIntro() { _receivesUpdates = false; }

    // Authored.
    void popup(const Engine::Prefab* value) { _popup = value; }
    void delay(float value) { _delay = value; }
    float delay() const { return _delay; }

    // The boosters still to introduce this level, in unlock order.
    const std::vector<BoosterType>& due() const { return _due; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelExit(const EventLevelExit& e);
    void PopupManager_EventPopupClosed(QorFramework::Popup* popup);

    void ShowNext();
    void Stop();

    const Engine::Prefab* _popup = nullptr;
    float _delay = 0.6f;
    std::vector<BoosterType> _due;
    bool _waiting = false;
    std::shared_ptr<Engine::Sequence> _tween;
};

}  // namespace Game
