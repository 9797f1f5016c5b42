#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "game/Logic/Command/ICommand.h"

namespace Game {

class Stone;

// Scores a triple standing in the queue from indexStart: the stones vanish one after another once
// the last has reached its slot, and the first plays the match sound. Executing it wipes every
// command of its id from the stack, so a scored triple is final.
class CommandStoneScore : public ICommand {
public:
    CommandStoneScore(int indexStart, const std::vector<Stone*>& stones);

    void Execute() override;
    void Undo() override;
    bool ClearSameID() override { return true; }
    // The id of the first stone; -1 when there is none.
    int ID() override;

    int indexStart() const { return _indexStart; }
    std::vector<Stone*> stones() const;

private:
    int _indexStart;
    std::vector<Engine::Ptr<Stone>> _stones;
};

}  // namespace Game
