/*
 * Turns a back-end name into a matching pair of ad and consent services and hands both to AdsAdmob
 * in a single call, so the two are replaced together.
 */
#include "content/Ads/AdsBackEnd.h"

#include <memory>

#include "game/Factory/ServicesConfig.h"
#include "game/Logic/Ads/AdsAdmob.h"
#include "game/Logic/Ads/Backend/TestAdsSdk.h"
#include "game/Logic/Ads/Backend/TestConsentSdk.h"
#include "game/Logic/Ads/House/HouseAdsSdk.h"
#include "game/Logic/Ads/House/HouseConsentSdk.h"

namespace Game {

bool AdsBackEnd::Install(const std::string& kind) {
    if (kind == "house") {
        AdsAdmob::SetSdk(std::make_shared<HouseAdsSdk>(ServicesConfig::adsInventoryUrl()),
                         std::make_shared<HouseConsentSdk>());
        return true;
    }
    if (kind == "test") {
        AdsAdmob::SetSdk(std::make_shared<TestAdsSdk>(), std::make_shared<TestConsentSdk>());
        return true;
    }
    // SetSdk is not reached for an unknown name, so whatever was installed before stays in place.
    // The match is exact, including case.
    return false;
}

}  // namespace Game
