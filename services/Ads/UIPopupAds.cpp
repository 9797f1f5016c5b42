/*
 * Requests an interstitial when the popup starts and another when its close begins, each unless
 * switched off.
 */
#include "services/Ads/UIPopupAds.h"

#include "engine/core/GameObject.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "services/Ads/AdsHelper.h"

namespace Game {

void UIPopupAds::Start() {
    if (!_dontShowOnOpen) AdsHelper::ShowInterstitial(_placementOpen);
    if (_dontShowOnClose) return;
    // With closing ads off this is never reached, so _popup stays null and OnDestroy has no
    // handler to remove.
    _popup = gameObject()->GetComponent<QorFramework::Popup>();
    if (_popup)
        _popup->onCloseStart().Add(this, &UIPopupAds::Popup_OnCloseStart);
    else
        QOR_LOG_WARNING_T(UIPopupAds, "'" + gameObject()->name() + "' has no Popup: no ad on its close");
}

void UIPopupAds::OnDestroy() {
    if (_popup) _popup->onCloseStart().Remove(this, &UIPopupAds::Popup_OnCloseStart);
}

void UIPopupAds::Popup_OnCloseStart() { AdsHelper::ShowInterstitial(_placementClose); }

}  // namespace Game
