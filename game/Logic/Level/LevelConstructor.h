#pragma once

#include <string>

#include "framework/Runtime/Components/MonoCached.h"

namespace Game {

class DataBoard;
class EventHomeStart;
class EventLevelComing;
class EventLevelStart;
class Level;
struct LevelConfig;

// Builds the board under its own object at every level start, from the layout of
// DataLevel.index: one object per layer, one stone per position, the links from each stone to
// the stones above that cover it, and the icon ids dealt in triples. Posts EventBoardComing before
// the stones are made (and when a level is coming), EventLevelConstructed once they are.
class LevelConstructor : public QorFramework::MonoCached {
public:
    LevelConstructor();

    // Builds the board from a layout's text (`source` names it in the log). A layout that does
    // not parse or cannot be played builds nothing, logs one line with the reason, and leaves
    // the board empty. True when a board was built.
    bool ConstructLayout(const std::string& text, const std::string& source);

    // Builds the board of DataLevel.index: the one saved in progress (DataBoard) when it is of
    // this level and layout and can be played, else a new deal. Called at every level start.
    void ConstructCurrent();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_LevelStart(const EventLevelStart& e);
    void StaticBus_LevelComing(const EventLevelComing& e);
    void StaticBus_HomeStart(const EventHomeStart& e);

    // With `saved`, the stones take the saved board's ids, places and order instead of a deal.
    bool Construct(const LevelConfig& config, const std::string& source, const DataBoard* saved = nullptr);
    void ClearBoard();

    Level* _level = nullptr;
};

}  // namespace Game
