/*
 * Keeps the banner in step with the stored skip setting through one check, run at each level start
 * and each change of the setting, and asks for an app-open ad when a pause ends. OnDestroy undoes
 * both subscriptions made in Awake.
 */
#include "game/Logic/Level/LevelAds.h"

#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelStart.h"
#include "services/Ads/AdsHelper.h"
#include "services/Data/DataAds.h"

namespace Game {

using QorFramework::StaticBus;

void LevelAds::Awake() {
    DataAds::bannerSkip().eventValueChanged.Add(this, &LevelAds::DataAdsBannerSkip_EventValueChanged);
    StaticBus<EventLevelStart>::Subscribe(this, &LevelAds::StaticBus_LevelStart);
}

void LevelAds::OnDestroy() {
    DataAds::bannerSkip().eventValueChanged.Remove(this, &LevelAds::DataAdsBannerSkip_EventValueChanged);
    StaticBus<EventLevelStart>::Unsubscribe(this, &LevelAds::StaticBus_LevelStart);
}

void LevelAds::OnApplicationPause(bool paused) {
    if (!paused) AdsHelper::ShowAppOpen();
}

void LevelAds::StaticBus_LevelStart(const EventLevelStart&) { CheckBanner(); }

void LevelAds::DataAdsBannerSkip_EventValueChanged(bool) { CheckBanner(); }

// Reads the stored value, so both callers come to the same answer.
void LevelAds::CheckBanner() {
    if (DataAds::bannerSkip().value())
        AdsHelper::HideBanner();
    else
        AdsHelper::ShowBanner();
}

}  // namespace Game
