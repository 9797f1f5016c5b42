#include "game/Logic/Level/Result/LevelResult.h"

#include "engine/tween/Tweens.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsVector2Int.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioManager.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "framework/Runtime/Ultilities/Popup/PopupManager.h"
#include "game/Data/DataLevel.h"
#include "game/Data/DataPlayer.h"
#include "game/Event/Home/EventHomeStart.h"
#include "game/Event/Level/EventLevelContinue.h"
#include "game/Event/Level/EventLevelExit.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Factory/FactoryLevel.h"
#include "services/Ads/AdsHelper.h"
#include "services/Log/LogHelper.h"

namespace Game {

using QorFramework::StaticBus;

void LevelResult::Awake() {
    QorFramework::QorStatics::Register(&LevelResult::ResetStatics);
    StaticBus<EventLevelResult>::Subscribe(this, &LevelResult::StaticBus_LevelResult);
    StaticBus<EventLevelStart>::Subscribe(this, &LevelResult::StaticBus_LevelStart);
    StaticBus<EventLevelExit>::Subscribe(this, &LevelResult::StaticBus_LevelExit);
    StaticBus<EventHomeStart>::Subscribe(this, &LevelResult::StaticBus_HomeStart);
    StaticBus<EventLevelContinue>::Subscribe(this, &LevelResult::StaticBus_LevelContinue);
}

void LevelResult::OnDestroy() {
    StaticBus<EventLevelResult>::Unsubscribe(this, &LevelResult::StaticBus_LevelResult);
    StaticBus<EventLevelStart>::Unsubscribe(this, &LevelResult::StaticBus_LevelStart);
    StaticBus<EventLevelExit>::Unsubscribe(this, &LevelResult::StaticBus_LevelExit);
    StaticBus<EventHomeStart>::Unsubscribe(this, &LevelResult::StaticBus_HomeStart);
    StaticBus<EventLevelContinue>::Unsubscribe(this, &LevelResult::StaticBus_LevelContinue);
    if (_tween) _tween->Kill();
}

void LevelResult::OnApplicationQuit() {
    ReportPendingLoss();
}

void LevelResult::StaticBus_LevelResult(const EventLevelResult& e) {
    // A loss posted after the win (or a second result of any kind) changes nothing.
    if (_isEnded) return;
    _isEnded = true;

    const bool isWin = e.isWin();
    if (isWin) {
        LogHelper::LevelWin(DataLevel::index());
        s_indexBegin = DataLevel::index();
        s_wisdomBegin = DataPlayer::wisdom();
        s_rewardConfig = FactoryLevel::GetRewardConfig(DataLevel::index(), s_rewardProgress);
        DataPlayer::wisdom(DataPlayer::wisdom() +
                           QorFramework::ExtensionsVector2Int::RandomWithin(FactoryConfig::wisdomRange()));
        // A win that completes a reward stage leaves its coins pending in the same save as the
        // next index: they stay owed until claimed, whatever ends the game before the Claim.
        if (s_rewardConfig && s_rewardProgress >= s_rewardConfig->completeCount() &&
            !s_rewardConfig->items().empty()) {
            DataLevel::rewardPending(DataLevel::rewardPending() + s_rewardConfig->items().front().amount());
            DataLevel::rewardPendingLevel(DataLevel::index());
        }
        DataLevel::index(DataLevel::index() + 1);
        DataLevel::Save();
        DataPlayer::Save();
    } else {
        _isLossPending = true;
    }

    if (_tween) _tween->Kill();
    _tween = Engine::Tweens::DelayedCall(
        _delay, [this, isWin] { Present(isWin); }, /*ignoreTimeScale=*/false);
}

void LevelResult::StaticBus_LevelStart(const EventLevelStart&) {
    // Replayed: the loss stands (a loss leaves the index where it was).
    ReportPendingLoss();
    _isEnded = false;
}

void LevelResult::StaticBus_HomeStart(const EventHomeStart&) {
    ReportPendingLoss();
}

void LevelResult::StaticBus_LevelContinue(const EventLevelContinue&) {
    if (!_isLossPending) return;
    // Taken back: the level is open again, and the paid way back is no break for an interstitial.
    _isLossPending = false;
    _isEnded = false;
    if (QorFramework::Popup* popup = _popup.get()) popup->onCloseEnd().Remove(this);
}

void LevelResult::StaticBus_LevelExit(const EventLevelExit&) {
    // A level left unfinished ends without a result: a triple still landing cannot record one
    // and open its popup over the home screen.
    _isEnded = true;
}

void LevelResult::Present(bool isWin) {
    QorFramework::AudioManager::Play(isWin ? _sfxWin : _sfxLose, /*loop=*/false);
    const Engine::Prefab* original = isWin ? _popupWin : _popupLose;
    if (!original) {
        QOR_LOG_ERROR_T(LevelResult, isWin ? "no win popup authored" : "no lose popup authored");
        return;
    }
    QorFramework::Popup* popup = QorFramework::PopupManager::Create(*original);
    _popup = popup;
    if (!popup) return;
    popup->onCloseEnd().Add(this, [] { AdsHelper::ShowInterstitial(); });
}

void LevelResult::ReportPendingLoss() {
    if (!_isLossPending) return;
    _isLossPending = false;
    LogHelper::LevelLose(DataLevel::index());
}

void LevelResult::ResetStatics() {
    s_indexBegin = 0;
    s_wisdomBegin = 0;
    s_rewardProgress = 1;
    s_rewardConfig = nullptr;
}

}  // namespace Game
