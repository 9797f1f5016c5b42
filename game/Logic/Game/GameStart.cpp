#include "game/Logic/Game/GameStart.h"

#include <string>

#include "engine/core/Ptr.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelComing.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Logic/Game/GameBGM.h"
#include "game/Logic/Level/Result/LevelResultWinReward.h"
#include "services/Ads/AdsHelper.h"

namespace Game {

using QorFramework::StaticBus;

void GameStart::Start() {
    if (_loadingPopup) {
        if (QorFramework::Popup* popup = QorFramework::PopupManager::Create(*_loadingPopup))
            popup->onCloseEnd().Add(this, &GameStart::LoadingPopup_OnCloseEnd);
        else
            LoadingPopup_OnCloseEnd();
    } else {
        // No loading screen authored: on to where the player belongs at once.
        LoadingPopup_OnCloseEnd();
    }
    GameBGM::Play(_bgmMain);
    // A new player goes from the loading screen into level 1: its art is made behind the bar,
    // once the first frames (the game's launch) are out.
    if (DataLevel::index() <= 0)
        _levelComing = Engine::Tweens::DelayedCall(0.3f, [] { StaticBus<EventLevelComing>::Post(); });
}

void GameStart::OnDestroy() {
    if (_levelComing) _levelComing->Kill();
}

void GameStart::LoadingPopup_OnCloseEnd() {
    // A consent form held behind the loading screen comes now, alone; the level or home follows
    // its answer, so no tutorial or reward opens under the form (where keys would reach it). For a
    // player who has answered, the question settled during the loading and the game goes on at once.
    AdsHelper::Init();
    AdsHelper::ReleaseConsentForm();
    Engine::Ptr<GameStart> self(this);
    AdsHelper::WhenConsentSettled([self] {
        if (GameStart* start = self.get()) start->EnterGame();
    });
}

void GameStart::EnterGame() {
    if (_entered) return;
    _entered = true;
    if (DataLevel::index() <= 0)
        StaticBus<EventLevelStart>::Post();
    else
        StaticBus<EventHomeStart>::Post();
    OfferPendingReward();
}

void GameStart::OfferPendingReward() {
    const int coins = DataLevel::rewardPending();
    if (coins <= 0) return;
    QorFramework::Popup* popup = _rewardPopup ? QorFramework::PopupManager::Create(*_rewardPopup) : nullptr;
    LevelResultWinReward* reward = popup ? popup->GetComponent<LevelResultWinReward>() : nullptr;
    if (!reward) {
        // It stays pending: the next start offers it again.
        QOR_LOG_ERROR_T(GameStart, "no reward popup to offer the " + std::to_string(coins) + " coins pending");
        if (popup) popup->CloseForced();
        return;
    }
    reward->Construct(coins);
}

}  // namespace Game
