/*
 * Decides whether an ad may be shown and passes the allowed requests on to AdsAdmob. Interstitials
 * and app-open ads go through CheckIfInterOKToShow, which combines the stored skip flag with the
 * times from AdsPacing. ShowInterstitial restarts the clock that this check reads. Rewarded ads
 * skip the pacing, as the player asks for them.
 */
#include "services/Ads/AdsHelper.h"

#include <utility>

#include "engine/core/Ptr.h"
#include "engine/core/Time.h"
#include "framework/Runtime/Async/Coroutine/CoroutineUtility.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "services/Ads/AdsAdmob.h"
#include "services/Ads/AdsPacing.h"
#include "services/Data/DataAds.h"
#include "services/Factory/FactoryAds.h"

namespace Game {

void AdsHelper::Reset() { _timeLastShowInter = 0; }

float AdsHelper::timeLastShowInter() { return _timeLastShowInter; }

void AdsHelper::Init() { AdsAdmob::Init(); }

void AdsHelper::WhenConsentSettled(std::function<void()> fn) { AdsAdmob::WhenConsentSettled(std::move(fn)); }

void AdsHelper::HoldConsentForm() { AdsAdmob::HoldConsentForm(); }

void AdsHelper::ReleaseConsentForm() { AdsAdmob::ReleaseConsentForm(); }

void AdsHelper::ShowBanner() {
    if (DataAds::bannerSkip().value()) return;
    AdsAdmob::ShowBanner(AdPosition::Bottom);
}

void AdsHelper::HideBanner() { AdsAdmob::HideBanner(); }

// The gap must be exceeded, not just reached: with a gap of 30 and the last request at 100, 130 is
// refused and 131 allowed. The last time starts at 0, so the first ad also waits out the gap from
// start-up.
bool AdsHelper::CheckIfInterOKToShow() {
    // A static initialiser runs once, so Reset is registered on the first check only.
    static const bool registered = (QorFramework::QorStatics::Register(&Reset), true);
    (void)registered;
    if (DataAds::interSkip().value()) return false;
    float now = Engine::Time::unscaledTime();
    if (now < AdsPacing::adsInterTimeStart()) return false;
    return now - _timeLastShowInter > AdsPacing::adsInterTimeBetween();
}

void AdsHelper::ShowInterstitial(AdsPlacement) {
    if (!CheckIfInterOKToShow()) return;
    AdsAdmob::ShowInterstitial();
    // Counted as shown even without a loaded ad, so a failing network is not asked every time.
    _timeLastShowInter = Engine::Time::unscaledTime();
}

// Checked here so that no popup appears without an ad being due, and again in ShowInterstitial,
// since another request may have restarted the clock during the break.
void AdsHelper::ShowInterstitialBreak(AdsPlacement placement) {
    if (!CheckIfInterOKToShow()) return;
    Engine::Ptr<QorFramework::Popup> popup;
    if (const Engine::Prefab* prefab = AdsPacing::breakPopup())
        popup = QorFramework::PopupManager::Create(*prefab);
    else
        QOR_LOG_WARNING_T(AdsHelper, "ShowInterstitialBreak: no break popup template; the ad follows the break alone");
    QorFramework::CoroutineUtility::WaitForSeconds(FactoryAds::breakDuration(), [popup, placement] {
        // The popup may never have been made or may be gone by now, so it is tested first.
        if (popup) popup->CloseForced();
        ShowInterstitial(placement);
    });
}

void AdsHelper::ShowAppOpen() {
    if (CheckIfInterOKToShow()) AdsAdmob::ShowAppOpen();
}

void AdsHelper::ShowRewarded(std::function<void(bool)> onReward, AdsPlacement) {
    if (AdsAdmob::IsRewardedReady()) {
        AdsAdmob::ShowRewarded(std::move(onReward));
        return;
    }
    AdsPacing::Notify(s_noAdsMessage);
    // The caller gets an answer in this case too, so it does not wait for a reward that cannot
    // come.
    if (onReward) onReward(false);
}

bool AdsHelper::IsRewardReady() { return AdsAdmob::IsRewardedReady(); }

}  // namespace Game
