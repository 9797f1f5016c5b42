#pragma once

#include <memory>

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/Logic/Command/ICommand.h"

namespace Game {

class Stone;

// Takes a stone off the board into the queue; undone, it flies back to where it stood.
// ignoreFull is passed on to the queue (the Match booster's collects may pass the limit).
class CommandStoneCollect : public ICommand {
public:
    explicit CommandStoneCollect(Stone* stone, bool ignoreFull = false);
    // A collect made before the game last ended (a resumed board): the stone already stands in
    // the tray, and an undo sends it back to `position`.
    static std::shared_ptr<CommandStoneCollect> Restored(Stone* stone, Engine::Vector3 position);

    void Execute() override;
    void Undo() override;
    bool ClearSameID() override { return false; }
    // The stone's current id; -1 once the stone is gone.
    int ID() override;

    Stone* stone() const { return _stone.get(); }

private:
    bool _ignoreFull;
    Engine::Ptr<Stone> _stone;
    Engine::Vector3 _position;
};

}  // namespace Game
