/*
 * Picks the loaded config asset or, without one, a record of defaults.
 */
#include "services/Ads/AdsAdmobConfig.h"

namespace Game {

const AdsAdmobConfig& AdsAdmobConfig::Get() {
    if (const AdsAdmobConfig* asset = instance()) return *asset;
    static const AdsAdmobConfig s_defaults;
    return s_defaults;
}

}  // namespace Game
