#pragma once

#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class EventLevelStart;

// On the level screen: the banner at every level start (unless the player has it switched off,
// which hides it at once), and an app-open ad when the game comes back from the background.
class LevelAds : public QorFramework::MonoCached {
public:
    LevelAds() { _receivesUpdates = false; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void DataAdsBannerSkip_EventValueChanged(bool skip);
    void CheckBanner();
};

}  // namespace Game
