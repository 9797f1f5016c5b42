/*
 * Moves one stone out of the board and back by calling the stone first and then posting the
 * matching event. Execute stores the position that Undo later hands to Return, so an undo relies
 * on Execute or Restored having set it. The stone is looked up anew on each call, and when it is
 * gone the call logs and ends before any post.
 */
#include "game/Logic/Command/CommandStoneCollect.h"

#include "engine/core/Transform.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"
#include "game/Event/Stone/EventStoneCollect.h"
#include "game/Event/Stone/EventStoneReturn.h"
#include "game/Logic/Stone/Stone.h"

namespace Game {

using QorFramework::StaticBus;

CommandStoneCollect::CommandStoneCollect(Stone* stone, bool ignoreFull)
    : _ignoreFull(ignoreFull), _stone(stone) {}

std::shared_ptr<CommandStoneCollect> CommandStoneCollect::Restored(Stone* stone, Engine::Vector3 position) {
    auto command = std::make_shared<CommandStoneCollect>(stone);
    command->_position = position;
    return command;
}

void CommandStoneCollect::Execute() {
    Stone* stone = _stone.get();
    if (!stone) {
        QOR_LOG_ERROR_T(CommandStoneCollect, "Execute: the stone is gone");
        return;
    }
    stone->Collect();
    // Read before the event goes out, so a handler that moves the stone cannot change the place
    // Undo sends it back to.
    _position = stone->transform()->position();
    StaticBus<EventStoneCollect>::Post(EventStoneCollect(stone, _ignoreFull));
}

void CommandStoneCollect::Undo() {
    Stone* stone = _stone.get();
    // The board was emptied since (a return home): nothing is left to bring back.
    if (!stone) {
        QOR_LOG_WARNING_T(CommandStoneCollect, "Undo: the stone is gone");
        return;
    }
    stone->Return(_position);
    StaticBus<EventStoneReturn>::Post(EventStoneReturn(stone));
}

int CommandStoneCollect::ID() {
    Stone* stone = _stone.get();
    return stone ? stone->id() : -1;
}

}  // namespace Game
