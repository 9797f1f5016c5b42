/*
 * Keeps no flag of its own: reads go to DataAds, and a write is saved at once.
 */
#include "game/Logic/Debug/DebugToggleAdsInterSkip.h"

#include "services/Data/DataAds.h"

namespace Game {

bool DebugToggleAdsInterSkip::isOn() const {
    return DataAds::interSkip().value();
}

void DebugToggleAdsInterSkip::isOn(bool value) {
    DataAds::interSkip().value(value);
    DataAds::Save();
}

}  // namespace Game
