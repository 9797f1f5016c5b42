/*
 * Shows the reward passed to Construct and, on a press of Claim, adds it to the coins and closes
 * the popup. Construct has to run before the press, because the amount is 0 until then.
 */
#include "game/Logic/Level/Result/LevelResultWinReward.h"

#include <string>

#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "game/Data/DataCurrency.h"

namespace Game {

void LevelResultWinReward::Construct(int rewardCount) {
    _rewardCount = rewardCount;
    if (Engine::Text* text = _txtRewardCount.get()) text->text("+" + std::to_string(rewardCount));
}

void LevelResultWinReward::Awake() {
    if (Engine::Button* button = _btnClaim.get())
        button->onClick.Add(this, &LevelResultWinReward::BtnClaim_OnClick);
}

void LevelResultWinReward::OnDestroy() {
    if (Engine::Button* button = _btnClaim.get())
        button->onClick.Remove(this, &LevelResultWinReward::BtnClaim_OnClick);
}

void LevelResultWinReward::BtnClaim_OnClick() {
    QorFramework::QorValue<float>& coin = DataCurrency::coin();
    coin.value(coin.value() + static_cast<float>(_rewardCount));
    // Saving is requested before the close, so handlers of the close run after the coins have been
    // updated.
    DataCurrency::Save();
    if (QorFramework::Popup* popup = GetComponent<QorFramework::Popup>()) popup->CloseForced();
}

}  // namespace Game
