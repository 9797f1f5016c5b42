/*
 * Turns booster events into moves on the board: Match collects stones through commands, Shuffle
 * pairs the stones with a reordered copy of their own list. The two are kept apart in time: while
 * a shuffle's flights run, Matches are only counted, and a delayed call carries them out through
 * ShuffleEnded. A level start clears the counters and raises the level count, by which a call left
 * over from an earlier level is recognised. Both boosters need the Level found in Awake, and Match
 * also needs the queue to have been set.
 */
#include "game/Logic/Booster/LevelStoneManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsList.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Booster/BoosterType.h"
#include "game/Event/Booster/EventBoosterActive.h"
#include "game/Event/Booster/EventBoosterEnable.h"
#include "game/Event/Level/EventBoardChanged.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Command/CommandStoneCollect.h"
#include "game/Logic/Level/Level.h"
#include "game/Logic/Queue/Queue.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using Engine::Ptr;
using QorFramework::StaticBus;

namespace {

bool OnBoard(const Ptr<Stone>& stone) {
    return stone && !stone->isCollected();
}

}  // namespace

void LevelStoneManager::Awake() {
    StaticBus<EventBoosterActive>::Subscribe(this, &LevelStoneManager::StaticBus_BoosterActive);
    StaticBus<EventLevelStart>::Subscribe(this, &LevelStoneManager::StaticBus_LevelStart);
    _level = GetComponent<Level>();
    if (!_level)
        QOR_LOG_ERROR_T(LevelStoneManager, "no Level on the board object: the boosters find no stones");
}

void LevelStoneManager::OnDestroy() {
    StaticBus<EventBoosterActive>::Unsubscribe(this, &LevelStoneManager::StaticBus_BoosterActive);
    StaticBus<EventLevelStart>::Unsubscribe(this, &LevelStoneManager::StaticBus_LevelStart);
    if (_tween) _tween->Kill();
}

void LevelStoneManager::StaticBus_BoosterActive(const EventBoosterActive& e) {
    if (e.type() == BoosterType::Match) {
        // Two Matches asked for during one shuffle leave the count at 2, and both run when it
        // ends.
        if (_shufflesInFlight > 0)
            ++_matchesWaiting;
        else
            MatchStones();
    }
    if (e.type() == BoosterType::Shuffle) ShuffleStones();
}

void LevelStoneManager::StaticBus_LevelStart(const EventLevelStart&) {
    ++_levelCount;
    _shufflesInFlight = 0;
    _matchesWaiting = 0;
}

void LevelStoneManager::MatchStones() {
    Level* level = _level.get();
    Queue* queue = _queue.get();
    if (!level || !queue) {
        QOR_LOG_ERROR_T(LevelStoneManager, "Match: the level or the queue is not set");
        return;
    }

    // The leftmost kind with a pair waiting needs one more; else the rightmost waiting kind two.
    int id = -1;
    // The scan compares each waiting stone with the one before it, so it relies on equal kinds
    // standing side by side in the queue. Ids 4, 4, 7 stop at the second 4 with need 1; ids 4, 7
    // end on 7 with need 2.
    int need = 0;
    for (const Ptr<Stone>& stone : queue->stones()) {
        if (!stone || stone->isScored()) continue;
        if (stone->id() == id) {
            need = 1;
            break;
        }
        id = stone->id();
        need = 2;
    }
    // Nothing waits in the queue, so the first stone still on the board sets the kind for a whole
    // triple. If the board is empty too, need stays 0 and nothing is picked.
    if (id == -1) {
        for (const Ptr<Stone>& stone : level->stones()) {
            if (!OnBoard(stone)) continue;
            id = stone->id();
            need = 3;
            break;
        }
    }

    // Covered stones count too, in board order.
    std::vector<Stone*> picked;
    // Picking ends before the first command runs, so the list is not walked while stones are being
    // collected. If the board holds fewer than needed, those found are taken.
    for (const Ptr<Stone>& stone : level->stones()) {
        if (static_cast<int>(picked.size()) >= need) break;
        if (OnBoard(stone) && stone->id() == id) picked.push_back(stone.get());
    }
    // One move, told once its stones are all taken.
    CommandManager::Batch batch;
    for (Stone* stone : picked) CommandManager::Execute(std::make_shared<CommandStoneCollect>(stone, true));
}

void LevelStoneManager::ShuffleStones() {
    Level* level = _level.get();
    if (!level) {
        QOR_LOG_ERROR_T(LevelStoneManager, "Shuffle: the level is not set");
        return;
    }
    // A second shuffle would remember stones mid-flight as their places and leave them there.
    if (_shufflesInFlight > 0) {
        QOR_LOG_WARNING_T(LevelStoneManager, "Shuffle: the last shuffle's flights are still running; ignored");
        return;
    }
    std::vector<Stone*> stones;
    for (const Ptr<Stone>& stone : level->stones())
        if (OnBoard(stone)) stones.push_back(stone.get());
    // Both lists hold the same stones, so each stone is partner to exactly one and no id is lost
    // or doubled. A stone may draw itself.
    std::vector<Stone*> partners = stones;
    QorFramework::ExtensionsList::Shuffle(partners);
    for (size_t i = 0; i < stones.size(); ++i) stones[i]->Shuffle(partners[i]);
    // The ids the flights settle on are known now: the move is whole for whoever keeps the board.
    StaticBus<EventBoardChanged>::Post();

    StaticBus<EventBoosterEnable>::Post(EventBoosterEnable(BoosterType::Shuffle, false));
    ++_shufflesInFlight;
    // An earlier pending call is left to run; linked to the board object, none outlives it.
    Ptr<LevelStoneManager> self(this);
    // Copied now, because _levelCount may have moved on by the time the call runs.
    int levelCount = _levelCount;
    // The extra 0.05 seconds let the flights finish before any waiting Match picks stones.
    _tween = Engine::Tweens::DelayedCall(
        FactoryConfig::stoneAnimationShuffleDuration() + 0.05f,
        [self, levelCount] {
            // Sent whether or not the level has changed or the manager still exists, so the
            // disable posted above is always answered when the call runs; only the counting
            // depends on the level.
            StaticBus<EventBoosterEnable>::Post(EventBoosterEnable(BoosterType::Shuffle, true));
            if (LevelStoneManager* manager = self.get()) manager->ShuffleEnded(levelCount);
        },
        /*ignoreTimeScale=*/false);
    _tween->SetLink(gameObject());
}

// Takes the level count at which the shuffle began. A shuffle begun at 4 that ends after the next
// level start finds 5 and returns, leaving the new level's counters alone.
void LevelStoneManager::ShuffleEnded(int levelCount) {
    if (levelCount != _levelCount) return;
    if (_shufflesInFlight > 0) --_shufflesInFlight;
    if (_shufflesInFlight > 0) return;
    // Each pass reads the queue and the board afresh, so a second Match works from what the first
    // left.
    for (; _matchesWaiting > 0; --_matchesWaiting) MatchStones();
}

}  // namespace Game
