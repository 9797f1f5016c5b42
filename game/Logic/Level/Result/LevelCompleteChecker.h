#pragma once

#include "engine/core/Ptr.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class EventLevelResume;
class EventLevelStart;
class EventStoneScore;
class Level;

// Declares the win: counts the stones scored in this level and posts the result once every stone
// of the board is scored. Lives on the board object beside its Level.
class LevelCompleteChecker : public QorFramework::MonoCached {
public:
    LevelCompleteChecker() { _receivesUpdates = false; }

    int stoneScoredCount() const { return _stoneScoredCount; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelResume(const EventLevelResume& e);
    void StaticBus_StoneScore(const EventStoneScore& e);

    Engine::Ptr<Level> _level;
    int _stoneScoredCount = 0;
};

}  // namespace Game
