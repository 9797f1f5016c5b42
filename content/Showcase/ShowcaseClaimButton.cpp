/*
 * On a click, spawns the collect effect for the reward at the button's own position, then
 * force-closes the popup found among its parents; without one, the effect still runs.
 */
#include "content/Showcase/ShowcaseClaimButton.h"

#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectHelper.h"

namespace Game {

void ShowcaseClaimButton::Button_OnClick() {
    QorFramework::QorCollectHelper::Spawn(QorFramework::QorCollectConfig::Load("collect/coin"), kReward,
                                          transformCached()->position());
    if (auto* popup = GetComponentInParent<QorFramework::Popup>()) popup->CloseForced();
}

}  // namespace Game
