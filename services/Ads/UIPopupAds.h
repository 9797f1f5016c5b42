#pragma once

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "services/Ads/AdsPlacement.h"

namespace QorFramework {
class Popup;
}

namespace Game {

// On a popup: a paced interstitial when the popup first opens and when it starts to close.
class UIPopupAds : public QorFramework::MonoCached {
public:
    UIPopupAds() { _receivesUpdates = false; }

    void dontShowOnOpen(bool value) { _dontShowOnOpen = value; }
    void dontShowOnClose(bool value) { _dontShowOnClose = value; }
    void placementOpen(AdsPlacement value) { _placementOpen = value; }
    void placementClose(AdsPlacement value) { _placementClose = value; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Popup_OnCloseStart();

    bool _dontShowOnOpen = false;
    bool _dontShowOnClose = false;
    AdsPlacement _placementOpen = AdsPlacement::Unset;
    AdsPlacement _placementClose = AdsPlacement::Unset;
    Engine::Ptr<QorFramework::Popup> _popup;
};

}  // namespace Game
