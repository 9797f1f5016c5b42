#pragma once

#include "engine/core/Event.h"
#include "framework/Runtime/Ultilities/UI/UIButtonBase.h"
#include "services/Ads/AdsPlacement.h"

namespace Game {

// A button that asks for a rewarded ad and tells its listeners whether it was watched.
class UIButtonAdsReward : public QorFramework::UIButtonBase {
public:
    AdsPlacement placement() const { return _placement; }
    void placement(AdsPlacement value) { _placement = value; }

    Engine::Event<bool> eventReward;

protected:
    void Button_OnClick() override;
    virtual void HandleReward(bool reward);

private:
    AdsPlacement _placement = AdsPlacement::Unset;
};

}  // namespace Game
