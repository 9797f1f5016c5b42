/*
 * Restarts the level after its result and turns three keys into booster events. A level start
 * opens play, the first result closes it and schedules Restart, and Restart posts the next level
 * start, which comes back here and opens play again. The handlers and Update share _isPlaying and
 * the enabled flags, so the keys do nothing between levels.
 */
#include "content/Level/DevFlow.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Data/DataLevel.h"
#include "game/Event/Booster/BoosterType.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Booster/EventBoosterEnable.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelStart.h"

namespace Game {

using Engine::Input;
using Engine::KeyCode;
using QorFramework::StaticBus;

void DevFlow::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &DevFlow::StaticBus_LevelStart);
    StaticBus<EventLevelResult>::Subscribe(this, &DevFlow::StaticBus_LevelResult);
    StaticBus<EventBoosterEnable>::Subscribe(this, &DevFlow::StaticBus_BoosterEnable);
}

void DevFlow::Update() {
    if (!_isPlaying) return;
    struct Key {
        KeyCode key;
        BoosterType type;
    };
    for (Key k : {Key{KeyCode::U, BoosterType::Undo}, Key{KeyCode::M, BoosterType::Match},
                  Key{KeyCode::S, BoosterType::Shuffle}}) {
        if (!Input::GetKeyDown(k.key)) continue;
        // The flag is found by the enum's value and stays true until an EventBoosterEnable changes
        // it.
        if (!_boosterEnabled[static_cast<size_t>(k.type)]) continue;
        StaticBus<EventBoosterActive>::Post(EventBoosterActive(k.type));
    }
}

void DevFlow::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &DevFlow::StaticBus_LevelStart);
    StaticBus<EventLevelResult>::Unsubscribe(this, &DevFlow::StaticBus_LevelResult);
    StaticBus<EventBoosterEnable>::Unsubscribe(this, &DevFlow::StaticBus_BoosterEnable);
    // The delayed call captures this, so it must not outlive the object.
    if (_tween) _tween->Kill();
}

void DevFlow::StaticBus_LevelStart(const EventLevelStart&) {
    _isPlaying = true;
}

void DevFlow::StaticBus_LevelResult(const EventLevelResult& e) {
    // One result per level: a loss posted after the win (or twice) changes nothing.
    if (!_isPlaying) return;
    _isPlaying = false;
    // A restart still pending from an earlier result is dropped, so that it cannot fire on top of
    // the new one.
    if (_tween) _tween->Kill();
    bool isWin = e.isWin();
    _tween = Engine::Tweens::DelayedCall(
        kRestartDelay, [this, isWin] { Restart(isWin); },
        /*ignoreTimeScale=*/false);
}

void DevFlow::StaticBus_BoosterEnable(const EventBoosterEnable& e) {
    auto index = static_cast<size_t>(e.type());
    // The cast turns a negative value into a huge index, so this one test drops values on both
    // sides of the range.
    if (index < _boosterEnabled.size()) _boosterEnabled[index] = e.enabled();
}

void DevFlow::Restart(bool isWin) {
    if (isWin) {
        // The index moves before the start event, so its subscribers read the new one. Index 4
        // becomes 5 and is logged as level 6; a loss skips this and replays the same index.
        DataLevel::index(DataLevel::index() + 1);
        DataLevel::Save();
        QOR_LOG_T(DevFlow, "won; on to level " + std::to_string(DataLevel::index() + 1));
    }
    StaticBus<EventLevelStart>::Post();
}

}  // namespace Game
