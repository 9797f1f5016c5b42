/*
 * Pairs an ad network with the consent service that belongs to it and hands both to AdsAdmob in
 * one call; an unknown name returns false before anything is set, so the pair already in place
 * stays.
 */
#include "content/Ads/AdsBackEnd.h"

#include <memory>

#include "services/Ads/AdsAdmob.h"
#include "services/Ads/Backend/TestAdsSdk.h"
#include "services/Ads/Backend/TestConsentSdk.h"
#include "services/Ads/House/HouseAdsSdk.h"
#include "services/Ads/House/HouseConsentSdk.h"
#include "services/Factory/ServicesConfig.h"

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
    return false;
}

}  // namespace Game
