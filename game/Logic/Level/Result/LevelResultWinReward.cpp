#include "game/Logic/Level/Result/LevelResultWinReward.h"

#include <string>

#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "game/Data/DataCurrency.h"
#include "game/Data/DataLevel.h"

namespace Game {

void LevelResultWinReward::Construct(int rewardCount) {
    _rewardCount = rewardCount;
    if (Engine::Text* text = _txtRewardCount.get()) text->text(std::string("+").append(std::to_string(rewardCount)));  // GCC 12 -O3 misreads "+" + s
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
    if (_isClaimed) return;
    _isClaimed = true;
    QorFramework::QorValue<float>& coin = DataCurrency::coin();
    coin.value(coin.value() + static_cast<float>(_rewardCount));
    // The coins are stored before the pending reward is cleared: a crash between the two saves
    // offers the reward again rather than losing it.
    DataCurrency::Save();
    DataLevel::rewardPending(0);
    DataLevel::Save();
    if (QorFramework::Popup* popup = GetComponent<QorFramework::Popup>()) popup->CloseForced();
}

}  // namespace Game
