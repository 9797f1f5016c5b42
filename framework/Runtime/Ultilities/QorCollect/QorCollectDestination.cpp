/*
 * Turns item landings into progress events: ReturnBegin adds to the expected total, Return reports
 * the share landed, and ReturnEnd just passes its signal on. The two counters are shared by
 * overlapping effects, so ReturnBegin must come before its items land.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestination.h"

#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestinationHelper.h"

namespace QorFramework {

Engine::Vector3 QorCollectDestination::position() {
    if (Engine::Transform* t = _target.get()) return t->position();
    return transformCached()->position();
}

void QorCollectDestination::ReturnBegin(int valueCount, int spawnCount) {
    _returnExpect += spawnCount;
    eventReturnBegin.Raise(valueCount);
}

void QorCollectDestination::Return() {
    _returnCount += 1;
    // At or past the expected count (a landing nobody announced included) the round is over.
    if (_returnCount >= _returnExpect) {
        // Cleared before the event, so a handler that calls ReturnBegin starts a fresh round.
        _returnCount = 0;
        _returnExpect = 0;
        eventReturn.Raise(1.0f);
        return;
    }
    // With 4 expected the second landing raises 0.5; if 4 more are then announced, the third
    // raises 3/8 = 0.375, so the share can drop.
    eventReturn.Raise(static_cast<float>(_returnCount) / static_cast<float>(_returnExpect));
}

void QorCollectDestination::ReturnEnd() {
    eventReturnEnd.Raise();
}

void QorCollectDestination::OnEnable() {
    if (!_config) return;
    _pushedFor = _config;
    QorCollectDestinationHelper::Push(_pushedFor, this);
}

void QorCollectDestination::OnDisable() {
    if (!_pushedFor) return;
    QorCollectDestinationHelper::Pop(_pushedFor, this);
    _pushedFor = nullptr;
}

}  // namespace QorFramework
