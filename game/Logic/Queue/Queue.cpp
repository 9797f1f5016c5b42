/*
 * Keeps the ordered list of stones in the tray and decides when three alike score and when a full
 * tray loses the level. Bus events drive it: a collect inserts the stone beside its kind, sends
 * the stones to their slots, looks for a triple, then tests for a full tray unless the event rules
 * that out. Scored stones stay in the list, holding no slot, until a later arrange finds them
 * inactive and drops them. Slot positions and stone scale are measured at the end of the frame in
 * which a level starts, and LateUpdate then watches them for layout changes.
 */
#include "game/Logic/Queue/Queue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/Runtime/Async/Coroutine/CoroutineUtility.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Engine/ExtensionsRectTransform.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Level/EventLevelResult.h"
#include "game/Event/Level/EventLevelResume.h"
#include "game/Event/Level/EventLevelStart.h"
#include "game/Event/Stone/EventStoneCollect.h"
#include "game/Event/Stone/EventStoneReturn.h"
#include "game/Event/Stone/EventStoneScore.h"
#include "game/Event/Stone/EventStoneUnScore.h"
#include "game/Factory/FactoryConfig.h"
#include "game/Factory/GameConstants.h"
#include "game/Logic/Command/CommandManager.h"
#include "game/Logic/Command/CommandStoneScore.h"
#include "game/Logic/Stone/Stone.h"
#include "game/Logic/Stone/StoneExtensions.h"

namespace Game {

using Engine::Ptr;
using QorFramework::StaticBus;

namespace {

// Waiting in the tray: alive and not part of a scored triple.
bool IsWaiting(const Ptr<Stone>& stone) {
    return stone && !stone->isScored();
}

}  // namespace

void Queue::Awake() {
    StaticBus<EventLevelStart>::Subscribe(this, &Queue::StaticBus_LevelStart);
    StaticBus<EventLevelResume>::Subscribe(this, &Queue::StaticBus_LevelResume);
    StaticBus<EventStoneCollect>::Subscribe(this, &Queue::StaticBus_StoneCollect);
    StaticBus<EventStoneReturn>::Subscribe(this, &Queue::StaticBus_StoneReturn);
    StaticBus<EventStoneScore>::Subscribe(this, &Queue::StaticBus_StoneScore);
    StaticBus<EventStoneUnScore>::Subscribe(this, &Queue::StaticBus_StoneUnScore);
    Construct();
}

// The slots are laid out by the UI, which a window resize or a new canvas size moves; stones in
// the tray then keep their slots instead of staying where the old layout had them.
void Queue::LateUpdate() {
    if (!_placement) return;
    TrayPlacement now = MeasureTray();
    // A scale of zero or less is no usable layout; the last measurement stays in force until a
    // proper one comes.
    if (now.stoneScale <= 0) return;
    const TrayPlacement& was = *_placement;
    // The sizes are compared first, because std::equal reads as many old slots as there are new
    // ones.
    bool same =
        now.slots.size() == was.slots.size() && std::abs(now.stoneScale - was.stoneScale) < 1e-5f &&
        std::equal(now.slots.begin(), now.slots.end(), was.slots.begin(), StoneExtensions::SamePosition);
    if (same) return;
    // `was` refers into _placement, so the old layout is copied before the assignment overwrites
    // it. FollowTray needs the old slots and, for the scale, the new _stoneScale.
    TrayPlacement from = was;
    _placement = now;
    _stoneScale = now.stoneScale;
    FollowTray(from);
}

void Queue::OnDestroy() {
    StaticBus<EventLevelStart>::Unsubscribe(this, &Queue::StaticBus_LevelStart);
    StaticBus<EventLevelResume>::Unsubscribe(this, &Queue::StaticBus_LevelResume);
    StaticBus<EventStoneCollect>::Unsubscribe(this, &Queue::StaticBus_StoneCollect);
    StaticBus<EventStoneReturn>::Unsubscribe(this, &Queue::StaticBus_StoneReturn);
    StaticBus<EventStoneScore>::Unsubscribe(this, &Queue::StaticBus_StoneScore);
    StaticBus<EventStoneUnScore>::Unsubscribe(this, &Queue::StaticBus_StoneUnScore);
    if (_tween) _tween->Kill();
}

void Queue::StaticBus_LevelStart(const EventLevelStart&) {
    Construct();
}

// The tray of a resumed board: its stones stand on their slots at once, with no flight.
void Queue::StaticBus_LevelResume(const EventLevelResume& e) {
    _stones.clear();
    for (Stone* stone : e.tray())
        if (stone) _stones.emplace_back(stone);
    // A resume can come before the end-of-frame measurement from Construct has run, and the stones
    // need their scale now.
    if (!_placement) {
        _placement = MeasureTray();
        _stoneScale = _placement->stoneScale;
    }
    size_t slot = 0;
    for (const Ptr<Stone>& entry : _stones) {
        if (_containers.empty()) break;
        // Stones beyond the last slot share it: with 7 slots, an eighth stone (slot 7) goes to
        // index 6.
        Engine::Transform* container = _containers[std::min(slot++, _containers.size() - 1)].get();
        if (!container) continue;
        Engine::Transform* transform = entry->transformCached();
        transform->position(container->position());
        transform->localScale({_stoneScale, _stoneScale, 1});
    }
}

void Queue::StaticBus_StoneCollect(const EventStoneCollect& e) {
    // The order matters. Arranging moves unscored stones only, so the new stone gets its flight
    // before a match can mark it. Matching comes before the full test, so a stone that completes a
    // triple in the last free slot can score instead of losing the level.
    Add(e.stone());
    ArrangeStones();
    CheckMatch3();
    if (!e.ignoreFull()) CheckFull();
}

void Queue::StaticBus_StoneReturn(const EventStoneReturn& e) {
    std::erase_if(_stones, [&](const Ptr<Stone>& s) { return s.address() == e.stone(); });
    ArrangeStones();
}

void Queue::StaticBus_StoneScore(const EventStoneScore&) {
    // A second triple within the delay restarts it, and the one later call closes both gaps.
    if (_tween) _tween->Kill();
    // The last stone of the triple has finished shrinking: close the gap then.
    float delay = FactoryConfig::stoneAnimationScoreDuration() + FactoryConfig::stoneAnimationMoveDuration() +
                  2 * FactoryConfig::stoneAnimationScoreDelayBetween() + 0.05f;
    _tween = Engine::Tweens::DelayedCall(
        delay, [this] { ArrangeStones(); }, /*ignoreTimeScale=*/false);
}

void Queue::StaticBus_StoneUnScore(const EventStoneUnScore& e) {
    // The list may have shrunk since the triple scored, so the index is held within it: 5 in a
    // list of 3 inserts at the end.
    int at = std::clamp(e.indexStart(), 0, static_cast<int>(_stones.size()));
    _stones.insert(_stones.begin() + at, e.stones().begin(), e.stones().end());
    ArrangeStones();
}

void Queue::Construct() {
    _stones.clear();
    // The tray's layout settles during this frame; measure it once it has.
    Ptr<Queue> self(this);
    QorFramework::CoroutineUtility::WaitForEndOfFrame([self] {
        Queue* queue = self.get();
        if (!queue) return;
        queue->_placement = queue->MeasureTray();
        queue->_stoneScale = queue->_placement->stoneScale;
    });
}

// Keeps waiting stones of a kind together, which lets CheckMatch3 find a triple in one pass. With
// ids 4, 4, 7 in the tray, a new 4 goes in at index 2, giving 4, 4, 4, 7; a new 9 goes to the end.
void Queue::Add(Stone* stoneNew) {
    if (!stoneNew) {
        QOR_LOG_ERROR_T(Queue, "Add: no stone");
        return;
    }
    for (int i = static_cast<int>(_stones.size()) - 1; i >= 0; --i) {
        const Ptr<Stone>& stone = _stones[static_cast<size_t>(i)];
        // A scored stone is on its way out, so a new one of its kind does not join it.
        if (IsWaiting(stone) && stone->id() == stoneNew->id()) {
            _stones.insert(_stones.begin() + i + 1, stoneNew);
            return;
        }
    }
    _stones.emplace_back(stoneNew);
}

void Queue::ArrangeStones() {
    if (_containers.empty()) {
        QOR_LOG_ERROR_T(Queue, "ArrangeStones: the tray has no slots");
        return;
    }
    size_t slot = 0;
    for (size_t i = 0; i < _stones.size();) {
        Stone* stone = _stones[i].get();
        // A scored stone whose shrink has ended (or a stone gone with its board) leaves the list.
        if (!stone || !stone->gameObject()->activeSelf()) {
            // The next entry slides into index i, so i does not advance.
            _stones.erase(_stones.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Scored stones take no slot: with three of them ahead of one waiting stone, the waiting
        // one goes to slot 0.
        if (!stone->isScored()) {
            Engine::Transform* container = _containers[std::min(slot, _containers.size() - 1)].get();
            if (container) stone->MoveAndScale(container->position(), _stoneScale);
            ++slot;
        }
        ++i;
    }
}

Queue::TrayPlacement Queue::MeasureTray() {
    TrayPlacement placement;
    placement.stoneScale =
        FactoryConfig::stoneQueueScale() *
        QorFramework::ExtensionsRectTransform::GetUnitPerPixel(gameObject()->rectTransform());
    // A missing slot is recorded as zero to keep the indexes in step with _containers.
    for (const Ptr<Engine::Transform>& container : _containers)
        placement.slots.push_back(container ? container->position() : Engine::Vector3::zero());
    return placement;
}

// A stone standing on its slot moves with it at once; one still flying there is sent on to the
// slot's new place.
void Queue::FollowTray(const TrayPlacement& from) {
    if (_containers.empty()) return;
    size_t slot = 0;
    size_t count = _containers.size();
    for (const Ptr<Stone>& entry : _stones) {
        Stone* stone = entry.get();
        if (!stone || stone->isScored() || !stone->gameObject()->activeSelf()) continue;
        // Counted as in ArrangeStones, so a stone is compared with the slot it was sent to.
        size_t at = std::min(slot++, count - 1);
        Engine::Transform* container = _containers[at].get();
        if (!container) continue;
        Engine::Transform* transform = stone->transformCached();
        if (at < from.slots.size() && StoneExtensions::SamePosition(transform->position(), from.slots[at])) {
            transform->position(container->position());
            transform->localScale({_stoneScale, _stoneScale, 1});
        } else {
            stone->MoveAndScale(container->position(), _stoneScale);
        }
    }
}

void Queue::CheckMatch3() {
    int runLength = 0;
    int runId = -1;
    // Indexes of the run's stones; waiting stones of a kind stand together, so the run is the
    // three entries that end at the last one.
    size_t run[3] = {0, 0, 0};
    for (size_t i = 0; i < _stones.size(); ++i) {
        const Ptr<Stone>& stone = _stones[i];
        // Skipped without ending the run, so the run's indexes need not be adjacent.
        if (!IsWaiting(stone)) continue;
        if (stone->id() == runId) {
            run[runLength] = i;
            if (++runLength == 3) {
                std::vector<Stone*> triple{_stones[run[0]].get(), _stones[run[1]].get(),
                                           _stones[run[2]].get()};
                // At most one triple is scored per call, and the indexes are not used again once
                // the command has run, as it may change the list.
                CommandManager::Execute(
                    std::make_shared<CommandStoneScore>(static_cast<int>(run[0]), triple));
                return;
            }
        } else {
            runId = stone->id();
            runLength = 1;
            run[0] = i;
        }
    }
}

void Queue::CheckFull() {
    // Scored stones still in the list are left out: seven entries of which three are scored count
    // as 4.
    auto waiting = std::count_if(_stones.begin(), _stones.end(), IsWaiting);
    if (waiting >= GameConstants::queueMaxCount()) StaticBus<EventLevelResult>::Post(EventLevelResult(false));
}

}  // namespace Game
