/*
 * Without an asset, default settings serve instead, with a break of 0 seconds.
 */
#include "services/Factory/FactoryAds.h"

namespace Game {

const FactoryAds& FactoryAds::Get() {
    if (const FactoryAds* asset = instance()) return *asset;
    static const FactoryAds s_defaults;
    return s_defaults;
}

}  // namespace Game
