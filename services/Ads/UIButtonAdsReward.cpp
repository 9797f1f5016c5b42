#include "services/Ads/UIButtonAdsReward.h"

#include "engine/core/Ptr.h"
#include "services/Ads/AdsHelper.h"

namespace Game {

void UIButtonAdsReward::Button_OnClick() {
    // The answer may come after the button is gone (a popup closed meanwhile).
    Engine::Ptr<UIButtonAdsReward> self(this);
    AdsHelper::ShowRewarded(
        [self](bool reward) {
            if (self) self->HandleReward(reward);
        },
        _placement);
}

void UIButtonAdsReward::HandleReward(bool reward) { eventReward.Raise(reward); }

}  // namespace Game
