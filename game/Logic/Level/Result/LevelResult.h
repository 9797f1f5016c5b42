#pragma once

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "framework/Runtime/Ultilities/AudioManager/AudioConfig.h"
#include "framework/Runtime/Ultilities/Popup/Popup.h"
#include "game/Factory/LevelRewardConfig.h"

namespace Game {

class EventHomeStart;
class EventLevelContinue;
class EventLevelResult;
class EventLevelStart;
class EventLevelExit;

// Ends a level once: reports the outcome, and on a win keeps the values the win screen animates
// from, grants the wisdom, moves on to the next level and saves. After `delay` seconds of game
// time it plays the result sound and opens the win or lose popup; when that popup has closed an
// interstitial is requested. A loss may still be taken back from its popup (the level plays on,
// with no interstitial), so it is reported once the player takes it: at the next level start,
// on going home, or when the game quits first.
class LevelResult : public QorFramework::MonoCached {
public:
    LevelResult() { _receivesUpdates = false; }

    // Written on a win only; they keep their values until the next win.
    static int indexBegin() { return s_indexBegin; }
    static int wisdomBegin() { return s_wisdomBegin; }
    static int rewardProgress() { return s_rewardProgress; }
    static const LevelRewardConfig* rewardConfig() { return s_rewardConfig; }

    // Authored.
    float delay() const { return _delay; }
    void delay(float value) { _delay = value; }
    void popupWin(const Engine::Prefab* value) { _popupWin = value; }
    void popupLose(const Engine::Prefab* value) { _popupLose = value; }
    void sfxWin(const QorFramework::AudioConfig* value) { _sfxWin = value; }
    void sfxLose(const QorFramework::AudioConfig* value) { _sfxLose = value; }

    bool isEnded() const { return _isEnded; }
    // Lost, and the player has not yet replayed, gone home or played on.
    bool isLossPending() const { return _isLossPending; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void StaticBus_LevelResult(const EventLevelResult& e);
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelExit(const EventLevelExit& e);
    void StaticBus_HomeStart(const EventHomeStart& e);
    void StaticBus_LevelContinue(const EventLevelContinue& e);

    void Present(bool isWin);
    void ReportPendingLoss();
    static void ResetStatics();

    float _delay = 1;
    const Engine::Prefab* _popupWin = nullptr;
    const Engine::Prefab* _popupLose = nullptr;
    const QorFramework::AudioConfig* _sfxWin = nullptr;
    const QorFramework::AudioConfig* _sfxLose = nullptr;
    bool _isEnded = false;
    bool _isLossPending = false;
    std::shared_ptr<Engine::Sequence> _tween;
    // The result popup shown last, until it has gone.
    Engine::Ptr<QorFramework::Popup> _popup;

    static inline int s_indexBegin = 0;
    static inline int s_wisdomBegin = 0;
    static inline int s_rewardProgress = 1;
    static inline const LevelRewardConfig* s_rewardConfig = nullptr;
};

}  // namespace Game
