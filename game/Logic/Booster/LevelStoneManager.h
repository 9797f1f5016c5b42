#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/tween/Sequence.h"
#include "framework/Runtime/Components/MonoCached.h"
#include "game/Logic/Queue/Queue.h"

namespace Game {

class EventBoosterActive;
class EventLevelStart;
class Level;

// Carries out the two boosters that act on the board. Match pulls from the board the stones that
// complete a kind waiting in the queue (or a whole new triple); Shuffle deals the ids of the
// stones still on the board anew among the same places.
class LevelStoneManager : public QorFramework::MonoCached {
public:
    LevelStoneManager() { _receivesUpdates = false; }

    Queue* queue() const { return _queue.get(); }
    void queue(Queue* value) { _queue = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_BoosterActive(const EventBoosterActive& e);
    void StaticBus_LevelStart(const EventLevelStart& e);

    void MatchStones();
    void ShuffleStones();
    void ShuffleEnded(int level);

    Engine::Ptr<Queue> _queue;
    Engine::Ptr<Level> _level;
    std::shared_ptr<Engine::Sequence> _tween;
    // A shuffle whose flights have not yet ended (a second is refused meanwhile), and Matches
    // held back until they have: a stone taken mid-flight would be put back on the board, and
    // ids still move between stones.
    // Counted per level: a shuffle of a board that is gone ends nothing on the next one.
    int _shufflesInFlight = 0;
    int _matchesWaiting = 0;
    int _levelCount = 0;
};

}  // namespace Game
