#pragma once

#include "engine/core/Ptr.h"
#include "framework/Runtime/Ultilities/UI/UITextBase.h"

namespace Game {

class EventBoardChanged;
class EventLevelConstructed;
class EventLevelResume;
class Level;

// "N stones left": the stones still on the board of the level being played, written when the
// board is built or resumed and after every move.
class LevelStonesText : public QorFramework::UITextBase {
public:
    LevelStonesText() { _receivesUpdates = false; }

    // The stones on the board (not in the tray, not scored); 0 with no board.
    int stonesLeft() const { return _stonesLeft; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelConstructed(const EventLevelConstructed& e);
    void StaticBus_BoardChanged(const EventBoardChanged& e);
    void StaticBus_LevelResume(const EventLevelResume& e);
    void Refresh();

    Engine::Ptr<Level> _level;
    int _stonesLeft = 0;
};

}  // namespace Game
