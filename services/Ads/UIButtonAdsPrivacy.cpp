/*
 * A click opens the consent form again when a consent service exists and otherwise logs a warning;
 * the form's result is ignored here.
 */
#include "services/Ads/UIButtonAdsPrivacy.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "services/Ads/AdsAdmob.h"

namespace Game {

void UIButtonAdsPrivacy::Button_OnClick() {
    if (IConsentSdk* consent = AdsAdmob::consent())
        consent->ShowPrivacyOptionsForm([](std::optional<FormError>) {});
    else
        QOR_LOG_WARNING_T(UIButtonAdsPrivacy, "no consent service: there is no form to show");
}

}  // namespace Game
