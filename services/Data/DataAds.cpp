/*
 * After the base Init, flags that are still null start as false, so the static accessors can
 * dereference them.
 */
#include "services/Data/DataAds.h"

namespace Game {

using QorFramework::QorValue;

void DataAds::Init() {
    QorDataBlock::Init();
    if (!_rewardSkip) _rewardSkip = std::make_unique<QorValue<bool>>(false);
    if (!_interSkip) _interSkip = std::make_unique<QorValue<bool>>(false);
    if (!_bannerSkip) _bannerSkip = std::make_unique<QorValue<bool>>(false);
}

}  // namespace Game
