/*
 * Passes the switch straight through to DataAds, saving after the assignment so the new value is
 * stored.
 */
#include "game/Logic/Debug/DebugToggleAdsRewardSkip.h"

#include "services/Data/DataAds.h"

namespace Game {

bool DebugToggleAdsRewardSkip::isOn() const {
    return DataAds::rewardSkip().value();
}

void DebugToggleAdsRewardSkip::isOn(bool value) {
    DataAds::rewardSkip().value(value);
    DataAds::Save();
}

}  // namespace Game
