#pragma once

#include <unordered_map>

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class EventBoardChanged;
class EventHomeStart;
class EventLevelConstructed;
class EventLevelContinue;
class EventLevelResult;
class EventLevelStart;
class Level;
class Queue;
class Stone;

// Keeps the level in progress across the end of the game: saves the board (DataBoard) after
// every move, tells the level's parts where a resumed board's stones stand (EventLevelResume),
// and drops the saved board when the level is won, lost or left; a lost level that plays on is
// saved again with its next move. Lives beside the Level.
class LevelBoardKeeper : public QorFramework::MonoCached {
public:
    LevelBoardKeeper() { _receivesUpdates = false; }

    Queue* queue() const { return _queue.get(); }
    void queue(Queue* value) { _queue = value; }

    // Writes the board as it stands into DataBoard and saves it; false when it could not be
    // saved or there is no level in progress.
    bool SaveBoard();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelConstructed(const EventLevelConstructed& e);
    void StaticBus_BoardChanged(const EventBoardChanged& e);
    void StaticBus_LevelResult(const EventLevelResult& e);
    void StaticBus_HomeStart(const EventHomeStart& e);
    void StaticBus_LevelContinue(const EventLevelContinue& e);

    void Resume(Level& level);

    Engine::Ptr<Level> _level;
    Engine::Ptr<Queue> _queue;
    std::unordered_map<const Stone*, int> _indexes;
    // Between a level's start and its result: moves are saved, and going home leaves the level.
    bool _inLevel = false;
};

}  // namespace Game
